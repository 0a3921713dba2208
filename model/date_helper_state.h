#pragma once

// The date helper's process-wide state, shared by its source files only.

#include <QString>
#include <QStringList>

#include <optional>

namespace datehelper {

struct State {
    QString preferred = QStringLiteral("M/D/Y");
    QString confirmed = QStringLiteral("M/D/Y");
    int currentYear = 0;
    int defaultYear = 0;
    bool dotSwitch = true;
    std::optional<QStringList> orders;
    std::optional<QStringList> separators;
};

// The state, initialised from the clock and the regional settings on first use.
State& state();

// The year of the clock in force.
int clockYear();

}  // namespace datehelper

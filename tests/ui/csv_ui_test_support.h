#pragma once

// Shared set-up of the CSV window tests: US regional settings, a fixed clock, fresh date
// orders, separator candidates, model registries and column captions; and a helper that
// acts on a modal dialog once it is shown.

#include "fakes/fake_clock.h"
#include "formats/column_captions.h"
#include "formats/csv_detect.h"
#include "formats/csv_lines.h"
#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace csvui {

inline platform::RegionalSettings usSettings()
{
    return testenv::usRegionalSettings();
}

// Runs action on the modal dialog of type T as soon as it is shown. A dialog the action
// leaves open is cancelled after a while, so a failing test does not hang.
template <typename T>
void whenModalShows(std::function<void(T&)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<T> guard(dialog);
        action(*dialog);
        QTimer::singleShot(3000, [guard] {
            if (guard && guard->isVisible())
                guard->reject();
        });
    });
    poll->start();
}

}  // namespace csvui

class CsvUiTest : public testing::Test {
protected:
    CsvUiTest() : m_regional(csvui::usSettings()), m_clockGuard(m_clock) { platform::resetProcessState(); }

    static QStringList lines(const char* text) { return CSVTextToLines(QString::fromUtf8(text)); }

    // 15 June 2024, 10:30.
    fakes::FakeClock m_clock{platform::encodeDate(2024, 6, 15) + 0.4375};

private:
    platform::ScopedRegionalSettings m_regional;
    platform::ScopedClock m_clockGuard;
};

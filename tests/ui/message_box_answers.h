#pragma once

// The answers a yes/no question offers, as the real message box of the desktop prompter
// shows them in the language of Qt's texts; the question is answered No.

#include "modal_script.h"
#include "ui/desktop_services.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace uitest {

inline QStringList yesNoAnswers(const QString& question)
{
    QStringList answers;
    updatetest::ModalScript script;
    script.then([&answers](QWidget* box) {
        auto* message = static_cast<QMessageBox*>(box);
        answers << message->button(QMessageBox::Yes)->text() << message->button(QMessageBox::No)->text();
        message->button(QMessageBox::No)->click();
    });
    desktopPrompter().messageBox(question, QStringLiteral("Brenmoor"), platform::kMbYesNo | platform::kMbIconQuestion);
    EXPECT_TRUE(script.finished());
    return answers;
}

}  // namespace uitest

// The real message box of the desktop prompter, answered by a script.

#include "modal_script.h"
#include "ui/desktop_services.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

TEST(DesktopPrompter, MessageDuringABusyTaskShowsTheOrdinaryPointer)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);  // a load is running
    std::optional<Qt::CursorShape> whileShown;
    updatetest::ModalScript script;
    script.then([&whileShown](QWidget* box) {
        whileShown = overrideShape();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    const int answer = desktopPrompter().messageBox(QStringLiteral("The file could not be read."),
                                                    QStringLiteral("Brenmoor"), platform::kMbIconError);
    EXPECT_EQ(answer, platform::kIdOk);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(whileShown, Qt::ArrowCursor);
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);  // the task's cursor is back
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST(DesktopPrompter, MessageOutsideABusyTaskSetsNoCursor)
{
    std::optional<Qt::CursorShape> whileShown = Qt::WaitCursor;
    updatetest::ModalScript script;
    script.then([&whileShown](QWidget* box) {
        whileShown = overrideShape();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    desktopPrompter().messageBox(QStringLiteral("Done."), QStringLiteral("Brenmoor"), platform::kMbOk);
    EXPECT_EQ(whileShown, std::nullopt);
    EXPECT_EQ(overrideShape(), std::nullopt);
}

}  // namespace

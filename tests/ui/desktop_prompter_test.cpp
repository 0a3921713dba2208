// The real message box of the desktop prompter, answered by a script.

#include "modal_script.h"
#include "ui/desktop_services.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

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

// The title of a message box as a window system that ends every title with the display
// name shows it (X11's and Wayland's rule: the name is added unless the title ends with it).
QString shownTitle(const QString& title)
{
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayName.isEmpty() || title.endsWith(displayName))
        return title;
    return title.isEmpty() ? displayName : title + QStringLiteral(" \u2014 ") + displayName;
}

struct TitleCase {
    const char* name;
    const char* displayName;  // as the window sets it
    const char* caption;  // as the message asks for it
    const char* wantShown;
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.caption << " under " << c.displayName;
}

class MessageBoxTitle : public testing::TestWithParam<TitleCase> {
protected:
    MessageBoxTitle() : m_displayName(QGuiApplication::applicationDisplayName()) {}
    ~MessageBoxTitle() override { QGuiApplication::setApplicationDisplayName(m_displayName); }

private:
    QString m_displayName;
};

// Message boxes were titled "Brenmoor — Brenmoor (1.0.0.0)", the program's name twice.
TEST_P(MessageBoxTitle, ShowsACaptionTheDisplayNameHoldsOnce)
{
    const TitleCase& c = GetParam();
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(c.displayName));
    QString title;
    updatetest::ModalScript script;
    script.then([&title](QWidget* box) {
        title = box->windowTitle();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    desktopPrompter().messageBox(QStringLiteral("Done."), QString::fromUtf8(c.caption), platform::kMbOk);
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(shownTitle(title), QString::fromUtf8(c.wantShown)) << "title " << title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Window, MessageBoxTitle,
    testing::Values(TitleCase{"ProgramName", "Brenmoor (1.0.0.0)", "Brenmoor", "Brenmoor (1.0.0.0)"},
                    TitleCase{"ProgramNameBeforeTheWindow", "Brenmoor statement converter", "Brenmoor",
                              "Brenmoor statement converter"},
                    // A caption the display name does not hold keeps it beside.
                    TitleCase{"OtherCaption", "Brenmoor (1.0.0.0)", "Update", "Update \u2014 Brenmoor (1.0.0.0)"},
                    TitleCase{"LongerCaption", "Brenmoor (1.0.0.0)", "Brenmoor 2",
                              "Brenmoor 2 \u2014 Brenmoor (1.0.0.0)"}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

}  // namespace

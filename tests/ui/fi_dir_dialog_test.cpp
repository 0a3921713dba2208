#include "support/qstring_printer.h"
#include "support/whole_files.h"
#include "ui/fi_dir_dialog.h"

#include "fakes/fake_prompter.h"
#include "platform/clock.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct LineCase {
    const char* name;
    const char* line;
    TFiDirRow want;
    bool listed;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class FiDirLine : public testing::TestWithParam<LineCase> {};

TEST_P(FiDirLine, FieldsStatusAndServices)
{
    const LineCase& c = GetParam();
    const TFiDirRow row = ParseFiDirLine(QString::fromUtf8(c.line));
    EXPECT_EQ(row.BankID, c.want.BankID);
    EXPECT_EQ(row.Name, c.want.Name);
    EXPECT_EQ(row.Status, c.want.Status);
    EXPECT_EQ(row.Services, c.want.Services);
    EXPECT_EQ(FiDirRowListed(row, QString()), c.listed);
}

INSTANTIATE_TEST_SUITE_P(Lines, FiDirLine, testing::Values(
    LineCase{"ActiveInField7", "10898\ta\tb\tFirst Bank of Ohio\tc\td\te\tACTIVE\tf\tg\tDirect Connect, &Web-Connect \th",
             {"10898", "First Bank of Ohio", "ACTIVE", "DIRECT CONNECT, &WEB-CONNECT"}, true},
    LineCase{"InactiveInField8", "2002\t\t\tOld First Savings\t\t\t\t\tINACTIVE\t\t&Web-Connect",
             {"2002", "Old First Savings", "INACTIVE", "&WEB-CONNECT"}, false},
    LineCase{"StatusInField9TrimmedAndUpperCased", "3000\t\t\tWells Fargo\t\t\t\t\t\t Active \t&web-connect",
             {"3000", "Wells Fargo", "ACTIVE", "&WEB-CONNECT"}, true},
    LineCase{"ServicesBeforeStatusNotTaken", "7\t\t\tEarly\t\t\t\t\t&Web-Connect\tACTIVE\t\tDirect",
             {"7", "Early", "ACTIVE", ""}, true},
    LineCase{"NoStatusOnlyField11", "6200\t\t\tEleven Bank\t\t\t\t\t\t\t&Web-Connect\t&Web-Connect 2",
             {"6200", "Eleven Bank", "", "&WEB-CONNECT 2"}, true},
    LineCase{"NoStatusField", "4100\t\t\tNo Status Credit Union", {"4100", "No Status Credit Union", "", ""}, true},
    LineCase{"ShortLine", "5", {"5", "", "", ""}, true},
    LineCase{"EmptyLine", "", {"", "", "", ""}, true}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(FiDirFilter, BankIdOrNameInAnyCase)
{
    const TFiDirRow row{QStringLiteral("10898"), QStringLiteral("First Bank of Ohio"), QString(), QString()};
    EXPECT_TRUE(FiDirRowListed(row, QStringLiteral("FIRST")));
    EXPECT_TRUE(FiDirRowListed(row, QStringLiteral("089")));
    EXPECT_FALSE(FiDirRowListed(row, QStringLiteral("WELLS")));
}

const char kDirectory[] =
    "FIID\tX\tY\tNAME\r\n"
    "----\r\n"
    "10898\ta\tb\tFirst Bank of Ohio\tc\td\te\tACTIVE\tf\tg\tDirect Connect, &Web-Connect \th\r\n"
    "2002\t\t\tOld First Savings\t\t\t\t\tINACTIVE\t\t&Web-Connect\r\n"
    "3000\t\t\tWells Fargo\t\t\t\t\t\tActive\t&web-connect\r\n"
    "4100\t\t\tNo Status Credit Union\r\n"
    "5\r\n";

// A clock whose tick moves on by 600 ms at every reading, so a list build lets events in
// at every line.
class SteppingClock final : public platform::Clock {
public:
    double now() const override { return 45000; }
    quint32 tickCount() const override { return m_tick += 600; }
    int utcOffsetMinutes() const override { return 0; }

private:
    mutable quint32 m_tick = 0;
};

// The longest any wait below may take; reached only when the dialog misbehaves.
constexpr int kGuardMs = 10000;

// Runs the event loop until done() holds, looking again at each emission of the signal.
// The loop ends only when the event that emitted it has been handled to its end, so a list
// build that the signal reports is complete when this returns.
template <typename Sender, typename Signal>
bool waitOn(const Sender* sender, Signal signal, const std::function<bool()>& done)
{
    if (done())
        return true;
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(kGuardMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

bool waitForFocus(QWidget* widget, bool focused)
{
    return waitOn(qApp, &QApplication::focusChanged, [widget, focused] { return widget->hasFocus() == focused; });
}

QStringList rows(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        out.append(item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2));
    }
    return out;
}

// Closes the lookup dialog each time it is shown, noting how often it showed and what it
// listed. The close is queued: it reaches the dialog once its modal loop runs.
class DialogCloser final : public QObject {
public:
    DialogCloser() { qApp->installEventFilter(this); }

    int shows = 0;
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<TfmFiDir*>(watched);
        if (dialog == nullptr || event->type() != QEvent::Show)
            return false;
        ++shows;
        const QPointer<TfmFiDir> target(dialog);
        QMetaObject::invokeMethod(
            this,
            [this, target] {
                if (!target)
                    return;
                shown = rows(target->findChild<QTreeWidget*>(QStringLiteral("ListView1")));
                target->reject();
            },
            Qt::QueuedConnection);
        return false;
    }
};

class FiDirDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid());
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        m_window.setObjectName(QStringLiteral("fmMain"));
        m_intuBid = new QComboBox(&m_window);
        m_intuBid->setObjectName(QStringLiteral("edINTUBID"));
        m_intuBid->setEditable(true);
        m_intuBid->setEditText(QStringLiteral("3000"));
    }
    void TearDown() override
    {
        TfmFiDir::ReleaseInstance();
        qputenv("XDG_DATA_HOME", m_savedDataHome);
    }

    QString writeDirectory(const QString& folder, const QByteArray& content = kDirectory)
    {
        const QString dir = m_data.path() + QStringLiteral("/Intuit/") + folder;
        EXPECT_TRUE(QDir().mkpath(dir));
        const QString file = dir + QStringLiteral("/fidir.txt");
        testenv::writeAll(file, content);
        return file;
    }

    // Runs the action on the lookup dialog once it is shown modally.
    static void whenShown(std::function<void(TfmFiDir*)> action)
    {
        QTimer::singleShot(0, [action = std::move(action)] {
            auto* dialog = qobject_cast<TfmFiDir*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(dialog);
            // A failed expectation must not leave the test waiting on an open window.
            QTimer::singleShot(5000, dialog, [dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
        });
    }
    // A dialog of its own (not the shared one) over the directory, shown with the whole list
    // and the focus in its search box.
    TfmFiDir* shownDialog()
    {
        const QString path = writeDirectory(QStringLiteral("Quicken 2017"));
        auto* dialog = new TfmFiDir(&m_window);
        dialog->PopulateList(path, QString(), false);
        dialog->show();
        focusSearch(dialog);
        return dialog;
    }
    static QTreeWidget* list(TfmFiDir* d) { return d->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }
    static QTimer* searchDelay(TfmFiDir* d) { return d->findChild<QTimer*>(QStringLiteral("Timer1")); }
    static QLineEdit* search(TfmFiDir* d) { return d->findChild<QLineEdit*>(QStringLiteral("edSearch")); }
    static void pick(TfmFiDir* d, const QString& bankID)
    {
        const QList<QTreeWidgetItem*> found = list(d)->findItems(bankID, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        list(d)->setCurrentItem(found.first());
        d->findChild<QPushButton*>(QStringLiteral("btSelect"))->click();
    }
    static void focusSearch(TfmFiDir* d)
    {
        d->activateWindow();
        QApplication::setActiveWindow(d);
        search(d)->setFocus();
        ASSERT_TRUE(waitForFocus(search(d), true));
    }

    QTemporaryDir m_data;
    QByteArray m_savedDataHome;
    QWidget m_window;
    QComboBox* m_intuBid = nullptr;
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_scopedPrompter{m_prompter};
};

TEST_F(FiDirDialogTest, ChosenBankIdLandsInTheIntuBidBox)
{
    const QString path = writeDirectory(QStringLiteral("Quicken 2017/Inet/Common"));
    writeDirectory(QStringLiteral("Quicken 2018"), "h\r\nh\r\n99\t\t\tOther\r\n");
    QStringList shown;
    whenShown([&](TfmFiDir* d) {
        shown = rows(list(d));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Bank ID Lookup"));
        EXPECT_EQ(search(d)->text(), QStringLiteral("Type here to search..."));
        pick(d, QStringLiteral("10898"));
    });
    btLookUpINTUBIDClick(m_intuBid);
    EXPECT_EQ(TfmFiDir::LastFoundPath(), path);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("10898|First Bank of Ohio|DIRECT CONNECT, &WEB-CONNECT"),
                                  QStringLiteral("3000|Wells Fargo|&WEB-CONNECT"),
                                  QStringLiteral("4100|No Status Credit Union|"), QStringLiteral("5||")}));
    EXPECT_EQ(m_intuBid->currentText(), QStringLiteral("10898"));
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

TEST_F(FiDirDialogTest, DialogIsCentredOnTheScreenNotOnTheMainWindow)
{
    writeDirectory(QStringLiteral("Quicken 2017"));
    m_window.setGeometry(10, 10, 200, 150);
    m_window.show();
    QRect frame;
    QRect screen;
    QSize client;
    whenShown([&](TfmFiDir* d) {
        frame = d->frameGeometry();
        screen = d->screen()->geometry();
        client = d->size();
        d->reject();
    });
    TfmFiDir::LookupINTUBID(&m_window);
    EXPECT_EQ(client, QSize(537, 312));
    EXPECT_LE((frame.center() - screen.center()).manhattanLength(), 1);
    EXPECT_NE(frame.center(), m_window.frameGeometry().center());
}

TEST_F(FiDirDialogTest, CloseOrNoSelectionLeavesTheBoxAlone)
{
    writeDirectory(QStringLiteral("Quicken 2017"));
    whenShown([](TfmFiDir* d) { d->findChild<QPushButton*>(QStringLiteral("btClose"))->click(); });
    btLookUpINTUBIDClick(m_intuBid);
    EXPECT_EQ(m_intuBid->currentText(), QStringLiteral("3000"));
    whenShown([](TfmFiDir* d) {
        list(d)->clearSelection();
        d->findChild<QPushButton*>(QStringLiteral("btSelect"))->click();
    });
    btLookUpINTUBIDClick(m_intuBid);
    EXPECT_EQ(m_intuBid->currentText(), QStringLiteral("3000"));
}

TEST_F(FiDirDialogTest, NoDirectoryTellsTheUser)
{
    QDir().mkpath(m_data.path() + QStringLiteral("/Intuit/Quicken 2017"));
    btLookUpINTUBIDClick(m_intuBid);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions()[0].text,
              QStringLiteral("Cannot find Bank ID directory. Quicken must be installed to do this lookup."));
    EXPECT_EQ(m_prompter.questions()[0].flags, 64u);
    EXPECT_EQ(m_intuBid->currentText(), QStringLiteral("3000"));
    EXPECT_EQ(TfmFiDir::Instance(), nullptr);
}

TEST_F(FiDirDialogTest, TypingFiltersOnceAfterTheLastKeystroke)
{
    writeDirectory(QStringLiteral("Quicken 2017"));
    int builds = 0;
    QStringList shown;
    // The shared dialog outlives this test body; its model still emits when it goes.
    QObject connections;
    whenShown([&](TfmFiDir* d) {
        QObject::connect(list(d)->model(), &QAbstractItemModel::modelReset, &connections, [&] { ++builds; });
        focusSearch(d);
        EXPECT_TRUE(search(d)->text().isEmpty());  // placeholder gone on entering
        QTest::keyClicks(search(d), QStringLiteral("first"));
        EXPECT_TRUE(waitOn(list(d)->model(), &QAbstractItemModel::modelReset, [&] { return builds > 0; }));
        // The build is over and the search delay is not running again: no second build comes.
        EXPECT_FALSE(searchDelay(d)->isActive());
        shown = rows(list(d));
        pick(d, QStringLiteral("10898"));
    });
    EXPECT_EQ(TfmFiDir::LookupINTUBID(&m_window), QStringLiteral("10898"));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("10898|First Bank of Ohio|DIRECT CONNECT, &WEB-CONNECT")});

    // The next lookup shows the same list without building it again.
    whenShown([&](TfmFiDir* d) {
        shown = rows(list(d));
        EXPECT_EQ(search(d)->text(), QStringLiteral("first"));
        d->reject();
    });
    TfmFiDir::LookupINTUBID(&m_window);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(FiDirDialogTest, PlaceholderReturnsWhenTheClearedBoxLosesFocus)
{
    const QString path = writeDirectory(QStringLiteral("Quicken 2017"));
    auto* dialog = new TfmFiDir(&m_window);
    dialog->PopulateList(path, QStringLiteral("wells"), false);
    dialog->show();
    focusSearch(dialog);
    QTest::keyClicks(search(dialog), QStringLiteral("x"));
    EXPECT_EQ(dialog->SearchString(), QStringLiteral("x"));
    search(dialog)->clear();
    EXPECT_TRUE(dialog->SearchString().isEmpty());
    list(dialog)->setFocus();
    ASSERT_TRUE(waitForFocus(search(dialog), false));
    EXPECT_EQ(search(dialog)->text(), QStringLiteral("Type here to search..."));
    EXPECT_TRUE(dialog->SearchString().isEmpty());
}

TEST_F(FiDirDialogTest, HeadingOnlyDirectoryListsNothing)
{
    const QString path = writeDirectory(QStringLiteral("Quicken 2017"), "FIID\tNAME\r\n----\r\n");
    auto* dialog = new TfmFiDir(&m_window);
    const int widthBefore = list(dialog)->columnWidth(0);
    dialog->PopulateList(path, QString(), false);
    EXPECT_EQ(list(dialog)->topLevelItemCount(), 0);
    EXPECT_EQ(list(dialog)->columnWidth(0), widthBefore);
}

TEST_F(FiDirDialogTest, InterruptedRebuildIsNotTakenForAFinishedOne)
{
    TfmFiDir* dialog = shownDialog();
    QTest::keyClicks(search(dialog), QStringLiteral("wells"));

    // While the list is built for "wells", the user types one more letter and takes it
    // back: the build stops, and the text it stopped for is asked for again.
    SteppingClock clock;
    platform::ScopedClock scoped(clock);
    int builds = 0;
    QLineEdit* box = search(dialog);
    // The dialog outlives this test body; its model still emits when it goes.
    QObject connections;
    QObject::connect(list(dialog)->model(), &QAbstractItemModel::modelReset, &connections, [&builds, box] {
        if (++builds > 1)
            return;
        QTimer::singleShot(0, box, [box] {
            QTest::keyClick(box, Qt::Key_X);
            QTest::keyClick(box, Qt::Key_Backspace);
        });
    });
    ASSERT_TRUE(waitOn(list(dialog)->model(), &QAbstractItemModel::modelReset, [&] { return builds >= 2; }));
    EXPECT_FALSE(searchDelay(dialog)->isActive());
    EXPECT_EQ(rows(list(dialog)), QStringList{QStringLiteral("3000|Wells Fargo|&WEB-CONNECT")});
    EXPECT_EQ(dialog->SearchString(), QStringLiteral("wells"));
}

TEST_F(FiDirDialogTest, SecondLookUpDuringTheListBuildAddsNoRowsTwice)
{
    writeDirectory(QStringLiteral("Quicken 2017"));
    SteppingClock clock;
    platform::ScopedClock scoped(clock);
    QString second = QStringLiteral("not asked");
    DialogCloser closer;
    QObject connections;
    // "Look up" is clicked again while the first click's list build lets events in.
    QTimer::singleShot(0, &connections, [&] { second = TfmFiDir::LookupINTUBID(&m_window); });
    EXPECT_TRUE(TfmFiDir::LookupINTUBID(&m_window).isEmpty());
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(closer.shows, 1);
    EXPECT_EQ(closer.shown, (QStringList{QStringLiteral("10898|First Bank of Ohio|DIRECT CONNECT, &WEB-CONNECT"),
                                  QStringLiteral("3000|Wells Fargo|&WEB-CONNECT"),
                                  QStringLiteral("4100|No Status Credit Union|"), QStringLiteral("5||")}));
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

TEST_F(FiDirDialogTest, LookUpDuringARebuildForTypedTextAddsNoRowsTwice)
{
    writeDirectory(QStringLiteral("Quicken 2017"));
    // The user types a letter and closes the dialog before the search delay is over.
    whenShown([](TfmFiDir* d) {
        focusSearch(d);
        QTest::keyClicks(search(d), QStringLiteral("w"));
        d->reject();
    });
    TfmFiDir::LookupINTUBID(&m_window);
    TfmFiDir* dialog = TfmFiDir::Instance();
    ASSERT_NE(dialog, nullptr);

    // The delayed rebuild runs with the dialog closed; "Look up" is clicked during it.
    SteppingClock clock;
    platform::ScopedClock scoped(clock);
    int builds = 0;
    QString picked = QStringLiteral("not asked");
    DialogCloser closer;
    QObject connections;
    // Ends once the rebuild that the second lookup came in has run to its end.
    QEventLoop lookedUp;
    QTimer::singleShot(kGuardMs, &lookedUp, &QEventLoop::quit);
    QObject::connect(list(dialog)->model(), &QAbstractItemModel::modelReset, &connections, [&] {
        if (++builds > 1)
            return;
        QTimer::singleShot(0, &connections, [&] {
            picked = TfmFiDir::LookupINTUBID(&m_window);
            lookedUp.quit();
        });
    });
    lookedUp.exec();
    ASSERT_TRUE(picked.isEmpty());
    EXPECT_EQ(closer.shows, 1);
    const QStringList wells{QStringLiteral("3000|Wells Fargo|&WEB-CONNECT")};
    EXPECT_EQ(closer.shown, wells);
    EXPECT_EQ(rows(list(dialog)), wells);
}

TEST_F(FiDirDialogTest, WindowClosedDuringTheLookUpBuildEndsTheLookUpUntouched)
{
    writeDirectory(QStringLiteral("Quicken 2017"));
    SteppingClock clock;
    platform::ScopedClock scoped(clock);
    auto* owner = new QWidget;
    auto* box = new QComboBox(owner);
    box->setEditable(true);
    QObject connections;
    // The main window goes (and the dialog it owns with it) while the list is being built.
    QTimer::singleShot(0, &connections, [owner] { delete owner; });
    btLookUpINTUBIDClick(box);
    EXPECT_EQ(TfmFiDir::Instance(), nullptr);
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

TEST_F(FiDirDialogTest, DialogGoneDuringATypingRebuildIsNotTouched)
{
    TfmFiDir* dialog = shownDialog();
    SteppingClock clock;
    platform::ScopedClock scoped(clock);
    const QPointer<TfmFiDir> watched(dialog);
    QObject connections;
    // Once the rebuild for the typed text has begun, the dialog is destroyed at its next pause.
    QObject::connect(list(dialog)->model(), &QAbstractItemModel::modelReset, &connections, [dialog] {
        QTimer::singleShot(0, dialog, [dialog] { delete dialog; });
    });
    QTest::keyClicks(search(dialog), QStringLiteral("wells"));
    EXPECT_TRUE(waitOn(dialog, &QObject::destroyed, [&] { return watched.isNull(); }));
}

}  // namespace

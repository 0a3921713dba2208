/*
 * Shows a lookup dialog listing bank IDs, names and supported services read from a tab-separated
 * directory file, filtered by the text the user types. LookupINTUBID searches the common
 * application data folder for that file and passes its path to pickBankID. pickBankID reuses the
 * one dialog held in gInstance, fills it with PopulateList, runs it modally and returns the first
 * column of the selected row. Typing restarts Timer1, whose timeout rebuilds the list with the
 * current text; PopulateList lets events in while it builds, so FNeedRepopulate, FBuildCount and
 * QPointer guards decide whether a build goes on, stops early or is abandoned. gLookupRunning,
 * held through LookupRun, keeps a second click from starting a nested lookup.
 */
#include "ui/fi_dir_dialog.h"

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/text_file.h"
#include "platform/prompter.h"
#include "platform/whole_file.h"
#include "services/app_helpers.h"
#include "ui/file_searcher.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Field positions in a directory line, counted from 0: the status is looked for in fields 7 to 9,
// and the services in the fields after it, up to field 11.
constexpr int kBankIdField = 0;
constexpr int kNameField = 3;
constexpr int kFirstStatusField = 7;
constexpr int kLastStatusField = 9;
constexpr int kLastServicesField = 11;
// The first two lines of the file are headings and are never listed.
constexpr int kHeadingLines = 2;
// The longest stretch, in platform::clock() ticks, that a build runs before it adds its batch and
// lets events in.
constexpr quint32 kPumpInterval = 500;
// Timer1's interval in milliseconds: the list is rebuilt this long after the last change to the
// search text.
constexpr int kSearchDelay = 500;

const QString kDirectoryFileName = QStringLiteral("fidir.txt");
// Not const, because Translate replaces it; edSearchExit shows it in grey while no search text is
// typed.
QString gPlaceholder = QStringLiteral("Type here to search...");
const QString kNoDirectory =
    QStringLiteral("Cannot find Bank ID directory. Quicken must be installed to do this lookup.");

// The QPointer clears itself when the dialog is destroyed, whether by its owner or by
// ReleaseInstance, so the next lookup makes a new one.
QPointer<TfmFiDir> gInstance;
QString gLastPath;
// Set while a lookup runs. Its list build lets events in, so "Look up" can be clicked again
// meanwhile; that second click must neither build the list over again nor open a second
// dialog: the first one is about to show.
bool gLookupRunning = false;

class LookupRun {
public:
    // Only the outermost run owns the flag: a nested run finds it already set, reports first() as
    // false and leaves the flag set when it is destroyed.
    LookupRun() : m_first(!gLookupRunning) { gLookupRunning = true; }
    ~LookupRun()
    {
        if (m_first)
            gLookupRunning = false;
    }
    LookupRun(const LookupRun&) = delete;
    LookupRun& operator=(const LookupRun&) = delete;
    bool first() const { return m_first; }

private:
    bool m_first;
};

QString field(const QStringList& fields, int index)
{
    // A line with fewer fields gives empty text for the missing ones, so short lines parse without
    // errors.
    return index < fields.size() ? fields.at(index) : QString();
}

}  // namespace

TFiDirRow ParseFiDirLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    TFiDirRow row;
    row.BankID = field(fields, kBankIdField);
    row.Name = field(fields, kNameField);
    int statusField = -1;
    // The first of fields 7 to 9 that contains "ACTIVE" in any case is the status; "INACTIVE"
    // matches too, and FiDirRowListed then leaves that row out.
    for (int i = kFirstStatusField; i <= kLastStatusField && statusField < 0; ++i) {
        if (field(fields, i).toUpper().contains(QLatin1String("ACTIVE")))
            statusField = i;
    }
    if (statusField >= 0)
        row.Status = fields.at(statusField).trimmed().toUpper();
    // Example: a status in field 8 means fields 9 to 11 are checked, and the first one containing
    // "&WEB-CONNECT" is kept, upper-cased; with no status found, only field 11 is tried.
    const int firstServices = statusField >= 0 ? statusField + 1 : kLastServicesField;
    for (int i = firstServices; i <= kLastServicesField; ++i) {
        const QString services = field(fields, i).trimmed().toUpper();
        if (services.contains(QLatin1String("&WEB-CONNECT"))) {
            row.Services = services;
            break;
        }
    }
    return row;
}

bool FiDirRowListed(const TFiDirRow& row, const QString& upperFilter)
{
    // A row with no status is listed, and one whose status is anything other than exactly "ACTIVE"
    // is not.
    if (!row.Status.isEmpty() && row.Status != QLatin1String("ACTIVE"))
        return false;
    if (upperFilter.isEmpty())
        return true;
    // upperFilter must already be upper case; the ID and name are upper-cased here, so the match
    // ignores case.
    return row.BankID.toUpper().contains(upperFilter) || row.Name.toUpper().contains(upperFilter);
}

TfmFiDir::TfmFiDir(QWidget* parent) : QDialog(parent)
{
    buildControls();
    // FormCreate
    FTimerEnabled = true;
    FNeedRepopulate = true;
    FSearchString.clear();
    edSearchExit();
}

TfmFiDir::~TfmFiDir() = default;

void TfmFiDir::buildControls()
{
    setObjectName(QStringLiteral("fmFiDir"));
    setWindowTitle(QStringLiteral("Bank ID Lookup"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(537, 312);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("Bank ID"), QStringLiteral("Description"), QStringLiteral("Supports")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumHeight(56);
    edSearch = new QLineEdit(Panel1);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setFixedWidth(321);
    // The filter sends focus changes to edSearchEnter and edSearchExit, which take the placeholder
    // out and put it back.
    edSearch->installEventFilter(this);
    connect(edSearch, &QLineEdit::textChanged, this, [this] { edSearchChange(); });
    // The note wraps under the search box and the buttons, so it is read whole at the
    // dialog's width; placed by hand it kept a default width and showed "Please make sur".
    Label1 = new QLabel(
        QStringLiteral("Please make sure a bank you choose supports the account type you are converting for"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    btSelect = new QPushButton(QStringLiteral("Select"), Panel1);
    btSelect->setObjectName(QStringLiteral("btSelect"));
    btSelect->setDefault(true);
    btSelect->setMinimumSize(75, 25);
    connect(btSelect, &QPushButton::clicked, this, &QDialog::accept);
    btClose = new QPushButton(QStringLiteral("Close"), Panel1);
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setMinimumSize(75, 25);
    btClose->setAutoDefault(false);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(edSearch);
    searchRow->addStretch();
    searchRow->addWidget(btSelect);
    searchRow->addWidget(btClose);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(8, 6, 8, 6);
    panelLayout->addLayout(searchRow);
    panelLayout->addWidget(Label1);
    panelLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ListView1, 1);
    layout->addWidget(Panel1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kSearchDelay);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

QStringList& TfmFiDir::GetFiDirList()
{
    // The file is read only while the cached list is empty, and PopulateList clears the list when
    // the file name changes; a missing or unreadable file leaves the list empty.
    if (FList.isEmpty() && QFileInfo(FFileName).isFile()) {
        if (const std::optional<QByteArray> bytes = platform::readFileBytes(FFileName))
            FList = platform::splitLines(platform::decodeWithByteOrderMark(*bytes, platform::systemAnsiCodePage()));
    }
    return FList;
}

void TfmFiDir::PopulateList(const QString& filename, const QString& filter, bool force)
{
    // Both flags drop for the build: typing meanwhile sets FNeedRepopulate again, which stops this
    // build, and with FTimerEnabled false ActivateRepopulation does not restart the timer.
    FTimerEnabled = false;
    FNeedRepopulate = false;
    const QString upperFilter = filter.toUpper();
    if (filename != FFileName) {
        FFileName = filename;
        FList.clear();
        GetFiDirList();
        force = true;
    }
    // An unforced call with the text of the last complete build leaves the list as it is.
    if (!force && FFilterComplete && upperFilter == FFilter) {
        FTimerEnabled = true;
        return;
    }
    // The text is recorded once the list is complete: an interrupted build must not pass
    // for a finished one when the same text is asked for again.
    FFilterComplete = false;
    // Events let in below may destroy the dialog or start another build of this list; either
    // way this build leaves the list alone from then on.
    const QPointer<TfmFiDir> alive(this);
    // Each build takes a new number; a build that finds the count has moved on after pumping
    // events knows a newer build has taken over the list, and returns.
    const quint64 build = ++FBuildCount;
    const WaitCursor cursor;
    ListView1->setUpdatesEnabled(false);
    ListView1->clear();
    quint32 t = platform::clock().tickCount();
    QList<QTreeWidgetItem*> batch;
    for (qsizetype i = 0; i < FList.size(); ++i) {
        // A newer search text ends this build early with what it has so far; FFilter and
        // FFilterComplete stay unset, and the loop in Timer1Timer builds again.
        if (FNeedRepopulate) {
            ListView1->addTopLevelItems(batch);
            ListView1->setUpdatesEnabled(true);
            return;
        }
        if (i < kHeadingLines)
            continue;
        // Rows reach the view only at these pump points, as one insertion per interval instead of
        // one per row.
        if (platform::clock().tickCount() - t > kPumpInterval) {
            ListView1->addTopLevelItems(batch);
            batch.clear();
            QCoreApplication::processEvents();
            if (!alive || build != FBuildCount)
                return;
            t = platform::clock().tickCount();
        }
        const TFiDirRow row = ParseFiDirLine(FList.at(i));
        if (FiDirRowListed(row, upperFilter))
            batch.append(new QTreeWidgetItem(QStringList{row.BankID, row.Name, row.Services}));
    }
    ListView1->addTopLevelItems(batch);
    // Columns are fitted only when rows were added, so an empty result keeps the widths it had.
    if (ListView1->topLevelItemCount() > 0)
        fitColumns();
    ListView1->setUpdatesEnabled(true);
    FFilter = upperFilter;
    FFilterComplete = true;
    FTimerEnabled = true;
}

void TfmFiDir::fitColumns()
{
    // Each column as wide as the wider of its content and its title.
    for (int column = 0; column < ListView1->columnCount(); ++column)
        ListView1->resizeColumnToContents(column);
}

void TfmFiDir::ActivateRepopulation()
{
    // While a build runs, FTimerEnabled is false, so only FNeedRepopulate is set, and the running
    // build stops itself at its next row.
    if (FTimerEnabled) {
        if (Timer1->isActive()) {
            Timer1->stop();
            const QPointer<TfmFiDir> alive(this);
            // Pending events run before the timer restarts, and they may destroy the dialog, hence
            // the check.
            QCoreApplication::processEvents();
            if (!alive)
                return;
        }
        Timer1->start();
    }
    FNeedRepopulate = true;
}

void TfmFiDir::Timer1Timer()
{
    Timer1->stop();
    const QPointer<TfmFiDir> alive(this);
    // Rebuilds until no newer text has come in, each time with the latest FSearchString, and stops
    // if the dialog is destroyed during a build.
    while (alive && FNeedRepopulate)
        PopulateList(FFileName, FSearchString, false);
}

void TfmFiDir::edSearchChange()
{
    // Only typing counts: nothing is rebuilt while the box lacks focus, as when the placeholder is
    // put in, or when the text equals the last search.
    if (!edSearch->hasFocus() || edSearch->text() == FSearchString)
        return;
    FSearchString = edSearch->text();
    ActivateRepopulation();
}

void TfmFiDir::edSearchEnter()
{
    // Only the placeholder is cleared; a box holding typed text keeps it on gaining focus.
    if (!FSearchString.isEmpty())
        return;
    const QSignalBlocker blocker(edSearch);
    edSearch->clear();
    edSearch->setPalette(QPalette());
}

void TfmFiDir::edSearchExit()
{
    if (!FSearchString.isEmpty())
        return;
    // Signals are blocked, so putting in the placeholder never reaches edSearchChange as a search.
    const QSignalBlocker blocker(edSearch);
    edSearch->setText(gPlaceholder);
    QPalette grey = edSearch->palette();
    grey.setColor(QPalette::Text, grey.color(QPalette::Disabled, QPalette::Text));
    edSearch->setPalette(grey);
}

void TfmFiDir::ListView1DblClick()
{
    // A double click accepts only when the current row is also selected.
    if (ListView1->currentItem() && ListView1->currentItem()->isSelected())
        accept();
}

bool TfmFiDir::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edSearch) {
        if (event->type() == QEvent::FocusIn)
            edSearchEnter();
        else if (event->type() == QEvent::FocusOut)
            edSearchExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TfmFiDir::showEvent(QShowEvent* event)
{
    // The lookup opens in the middle of the screen, wherever the main window stands; a
    // dialog with a parent would otherwise centre itself on it.
    if (QScreen* where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->geometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void TfmFiDir::Translate(quint16 iKey, const QString& value)
{
    switch (iKey) {
    case 17001:
        setWindowTitle(value);
        break;
    case 17002:
    case 17003:
    case 17004:
        // Keys 17002 to 17004 set the three column titles: the key minus 17002 gives column 0, 1
        // or 2.
        ListView1->headerItem()->setText(iKey - 17002, value);
        break;
    case 17005:
        btSelect->setText(value);
        break;
    case 17006:
        btClose->setText(value);
        break;
    case 17010:
        // Only the stored placeholder changes; a box already showing the old one keeps it until
        // focus next leaves while no search text is typed.
        gPlaceholder = value;
        break;
    default:
        break;
    }
}

TfmFiDir* TfmFiDir::Instance()
{
    return gInstance.data();
}

QString TfmFiDir::LastFoundPath()
{
    return gLastPath;
}

void TfmFiDir::ReleaseInstance()
{
    // Deleting through the QPointer clears gInstance; with no dialog, data() is null and the
    // delete does nothing.
    delete gInstance.data();
}

QString TfmFiDir::SelectBankID(const QString& filename, QWidget* owner)
{
    const LookupRun run;
    // A nested call made during a running lookup returns an empty ID at once.
    return run.first() ? pickBankID(filename, owner) : QString();
}

QString TfmFiDir::pickBankID(const QString& filename, QWidget* owner)
{
    if (!gInstance)
        gInstance = new TfmFiDir(owner);
    TfmFiDir* dialog = gInstance.data();
    // The last search text is kept across lookups, so the dialog reopens filtered as before; a new
    // file name forces a full rebuild.
    dialog->PopulateList(filename, dialog->FSearchString, false);
    // The build lets events in; the owner may have closed and taken the dialog with it.
    if (!gInstance || dialog->exec() != QDialog::Accepted || !gInstance)
        return QString();
    // Only the first column, the bank ID, of the first selected row is returned; with nothing
    // selected the result is an empty string.
    const QList<QTreeWidgetItem*> selected = dialog->ListView1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

QString TfmFiDir::LookupINTUBID(QWidget* owner)
{
    const LookupRun run;
    if (!run.first())
        return QString();
    const QString base = GetCommonAppDataFolder();
    {
        TMyFileSearcher searcher;
        // The searcher lives only inside this block, and its result is kept in gLastPath, which
        // LastFoundPath reports.
        gLastPath = searcher.SearchForFile(
            {base + QStringLiteral("Intuit/Quicken*"), base + QStringLiteral("Intuit/QuickBook*")},
            kDirectoryFileName);
    }
    // A path that is found but is not a regular file gets the same message as no path at all.
    if (!gLastPath.isEmpty() && QFileInfo(gLastPath).isFile())
        return pickBankID(gLastPath, owner);
    MsgBox(kNoDirectory, platform::kMbOk | platform::kMbIconInformation);
    return QString();
}

void btLookUpINTUBIDClick(QComboBox* edINTUBID)
{
    // The window that holds the box may close while the lookup lets events in.
    const QPointer<QComboBox> box(edINTUBID);
    const QString bankID = TfmFiDir::LookupINTUBID(edINTUBID ? edINTUBID->window() : nullptr);
    if (bankID.isEmpty() || !box)
        return;
    // An editable box takes the ID as its text; otherwise setCurrentText selects the item with
    // that text, if there is one.
    if (edINTUBID->isEditable())
        edINTUBID->setEditText(bankID);
    else
        edINTUBID->setCurrentText(bankID);
}

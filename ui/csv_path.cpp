// The CSV road of the main window: reviewing the mapping, loading through a profile or a
// detected mapping with the fallback to detection, the table view and the profile list.

#include "ui/csv_path.h"

#include "formats/csv_detect.h"
#include "formats/csv_lines.h"
#include "formats/csv_reader.h"
#include "model/date_helper.h"
#include "model/loaded_transactions.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "services/app_helpers.h"
#include "services/storage.h"
#include "ui/csv_mapper_dialog.h"
#include "ui/csv_mapping_rows.h"
#include "ui/csv_table_model.h"
#include "ui/file_problem_text.h"
#include "ui/message_text.h"
#include "ui/raw_view.h"
#include "ui/settings_writes.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

namespace {

constexpr quint32 kProgressIntervalMs = 1000;
// A window on screen answers the user at least this often while rows pour in.
constexpr quint32 kPumpIntervalMs = 50;

// The table view stops repainting while rows pour in, and paints again also on failure.
class FrozenView {
public:
    explicit FrozenView(QWidget* view) : m_view(view) { m_view->setUpdatesEnabled(false); }
    ~FrozenView() { m_view->setUpdatesEnabled(true); }
    FrozenView(const FrozenView&) = delete;
    FrozenView& operator=(const FrozenView&) = delete;

private:
    QWidget* m_view;
};

}  // namespace

TCSVPath::TCSVPath(const TCSVPathControls& controls, TCSVPathHost& host, QObject* parent)
    : QObject(parent), m_ui(controls), m_host(host), m_mapper(&TfmCSVMapper::DoCSVMapping)
{
    m_csvModel = new TCSVTableModel(this);
    m_ui.CSVView->setModel(m_csvModel);
    m_ui.CSVView->setShowGrid(true);
    m_ui.CSVView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui.CSVView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui.CSVView->setSortingEnabled(false);
    connect(m_ui.CSVView->horizontalHeader(), &QHeaderView::sectionClicked, this, &TCSVPath::CSVViewColumnClick);
    connect(m_ui.btReviewMapping, &QPushButton::clicked, this, &TCSVPath::btReviewMappingClick);
    ClearCSVConfig(m_conf);
}

void TCSVPath::setProfilesFolder(const QString& folder)
{
    m_profilesFolder = IncludeTrailingPathDelimiter(folder);
}

QString TCSVPath::profileFileName(const QString& name) const
{
    return CSVProfilePath(m_profilesFolder, name);
}

QStringList TCSVPath::RawViewLines() const
{
    return m_ui.rawView->lines();
}

void TCSVPath::btReviewMappingClick()
{
    ReviewMapping(true, m_lastLabel, RawViewLines(), m_conf);
}

int TCSVPath::ReviewMapping(bool, const QString&, const QStringList& Lines, TCSVConfig& CSVConfig)
{
    QString name = CurrentProfile();
    for (int n = 1; name.isEmpty(); ++n) {
        const QString candidate = QStringLiteral("Mapping%1").arg(n);
        if (!QFileInfo::exists(profileFileName(candidate)))
            name = candidate;
    }
    if (!m_mapper(Lines, CSVConfig, name) || name.isEmpty())
        return 0;
    // The name becomes part of a path: it must not lead out of the profile folder.
    if (!IsSafeProfileName(name)) {
        MsgBox(UnsafeProfileNameText(), platform::kMbIconError);
        return 0;
    }
    QDir().mkpath(m_profilesFolder);
    platform::FileProblem problem;
    if (!SaveCSVProfileFile(profileFileName(name), CSVConfig, &problem)) {
        MsgBox(CannotSaveText(m_texts.cannotSave, profileFileName(name), problem), platform::kMbIconError);
        return 0;
    }
    WriteSetting(AppStorage(), QStringLiteral("CurrentProfile"), name, m_texts.profileNotKept);
    UpdateProfileList();
    if (m_ui.cbProfiles->currentText() == name || selectSavedProfile(name))
        ReloadCSVFile();
    return 0;
}

bool TCSVPath::selectSavedProfile(const QString& name)
{
    const int index = m_ui.cbProfiles->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 1)
        return false;
    m_ui.cbProfiles->setCurrentIndex(index);
    return true;
}

void TCSVPath::ReloadCSVFile()
{
    const QStringList lines = RawViewLines();
    if (lines.isEmpty())
        return;
    m_host.ClearListView();
    LoadTransactions(m_lastLabel, &lines, CurrentProfile(), false);
}

int TCSVPath::LoadTransactions(const QString& aLabel, const QStringList* Lines, const QString& ProfileName,
                               bool RemapOnEmpty)
{
    TDateHelper::SetPreferredDateFormat(m_ui.cbInputDateFormat->currentText());
    if (!Lines)
        return 0;
    // Detection and reading share one prepared copy, so the start line detection finds is the
    // line the reader starts at; the raw view keeps the file's lines as they were read.
    QStringList lines = *Lines;
    const qsizetype droppedLines = PrepareCSVLines(lines);
    const bool useProfile = !ProfileName.isEmpty() && applyProfile(ProfileName);
    if (!useProfile) {
        // A refused profile is no longer the one chosen: the file is read as without one.
        if (!ProfileName.isEmpty())
            dropProfileSelection();
        AutoDetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), m_conf);
    }
    return loadPrepared(lines, aLabel, droppedLines, true, RemapOnEmpty);
}

TCSVMappedRead TCSVPath::LoadTransactionsWithMapping(const QString& aLabel, const QStringList& Lines,
                                                     const TCSVConfig& Mapping)
{
    TDateHelper::SetPreferredDateFormat(m_ui.cbInputDateFormat->currentText());
    QStringList lines = Lines;
    const qsizetype droppedLines = PrepareCSVLines(lines);
    useMapping(Mapping);
    // No one sees the table view of a conversion without a window: it takes no rows.
    const QScopedValueRollback keepNoRows(m_tableViewKept, false);
    const int count = loadPrepared(lines, aLabel, droppedLines, false, false);
    return {count, m_lastHeader};
}

int TCSVPath::loadPrepared(QStringList& lines, const QString& aLabel, qsizetype droppedLines,
                           bool fallbackToDetection, bool RemapOnEmpty)
{
    int count = 0;
    const auto firstRow = static_cast<int>(m_host.Transactions().size());
    {
        FrozenView frozen(m_ui.CSVView);
        count = readLines(lines, aLabel, droppedLines);
        if (count == 0 && fallbackToDetection) {
            // The chosen mapping found nothing: fall back to what detection makes of the file.
            dropProfileSelection();
            AutoDetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), m_conf);
            count = readLines(lines, aLabel, droppedLines);
        }
        m_host.UpdateTransactionsView();
        if (RemapOnEmpty && count == 0)
            MsgBox(m_texts.noTransactionsFound, platform::kMbIconInformation);
        m_ui.CSVView->resizeColumnsToContents();
        // Charges written as positive numbers: only this load's rows are reversed, so a
        // statement loaded before it (a conversion of several files) keeps its signs.
        if (m_ui.rbCreditCardPositive->isChecked())
            m_host.ReverseSignsFrom(firstRow);
    }
    m_loadList << QString::number(m_host.ReviewItemCount());
    UpdateAvailableControls();
    showOutcome(count);
    return count;
}

int TCSVPath::readLines(QStringList& lines, const QString& aLabel, qsizetype droppedLines)
{
    const int count = m_host.Transactions().appendWith([&](QList<TParsedTransaction*>& transactions) {
        return ParseCSVLines(
            lines, m_conf, nullptr, aLabel,
            [this](quint32 n, const QStringList& h, const QStringList& r, const TCSVConfig& c, const QString& l) {
                return LoadCSVRow(n, h, r, c, l);
            },
            [this](const QStringList& h) { LoadCSVHeader(h); }, &transactions, droppedLines);
    });
    flushRows();
    return count;
}

void TCSVPath::flushRows()
{
    m_csvModel->appendRows(m_pendingRows);
    m_pendingRows.clear();
}

// A profile whose file has gone leaves the mapping in force. One whose output account type
// the output does not take is refused, as the conversion without a window refuses it:
// dropped in silence, it wrote the export as a checking account.
bool TCSVPath::applyProfile(const QString& profileName)
{
    const QString file = profileFileName(profileName);
    TCSVConfig loaded;
    if (!LoadCSVProfileFile(file, loaded))
        return true;
    const QString problem = ProfileAccountTypeProblem(m_texts.profileAccountType, file, loaded.OutputAccountOFXType);
    if (!problem.isEmpty()) {
        MsgBox(problem, platform::kMbIconError);
        return false;
    }
    useMapping(loaded);
    return true;
}

// The output account type of a profile is chosen as in the output panel: every type the
// output takes, also those the panel does not list (MONEYMRKT, CD), typed into its box.
void TCSVPath::useMapping(const TCSVConfig& mapping)
{
    m_conf = mapping;
    const QString type = CSVOutputAccountOFXType(m_conf.OutputAccountOFXType);
    if (!type.isEmpty()) {
        const int index = m_ui.cbOFXAccountType->findText(type, Qt::MatchFixedString);
        if (index >= 0)
            m_ui.cbOFXAccountType->setCurrentIndex(index);
        else if (m_ui.cbOFXAccountType->isEditable())
            m_ui.cbOFXAccountType->setEditText(type);
    }
    if (!m_conf.OutputAccountID.isEmpty()) {
        if (m_ui.edOFXAccountNumber->isEditable())
            m_ui.edOFXAccountNumber->setEditText(m_conf.OutputAccountID);
        else
            m_ui.edOFXAccountNumber->setCurrentText(m_conf.OutputAccountID);
    }
    m_conf.CDateFormat = TDateHelper::GetCurrentDateFormat();
}

void TCSVPath::dropProfileSelection()
{
    const QSignalBlocker quiet(m_ui.cbProfiles);
    m_ui.cbProfiles->setCurrentIndex(-1);
}

void TCSVPath::showOutcome(int count)
{
    WaitCursor wait;
    if (count > 0) {
        m_ui.pcMain->setCurrentWidget(m_ui.tsGrid);
        m_ui.pcSource->setCurrentWidget(m_ui.tsSourceTableView);
        m_host.SetHintAsIs(fillMessage(m_texts.loadedWithCount, {QString::number(count)}));
    } else {
        m_ui.pcMain->setCurrentWidget(m_ui.tsSource);
        m_ui.pcSource->setCurrentWidget(m_ui.tsSourceRawView);
        m_host.SetHintAsIs(m_texts.loadedNone);
    }
}

void TCSVPath::LoadCSVHeader(const QStringList& Header)
{
    m_pendingRows.clear();
    m_lastHeader = Header;
    m_csvModel->reset(Header);
    m_creditCardCounter = 0;
    m_creditCardTotalCounter = 0;
    m_sortColumn = -1;
}

bool TCSVPath::LoadCSVRow(quint32 RowNumber, const QStringList&, const QStringList& Row, const TCSVConfig&,
                          const QString&)
{
    const quint32 now = platform::clock().tickCount();
    if (quint32(now - m_lasttick) > kProgressIntervalMs) {
        m_lasttick = now;
        m_ui.laProgress->setText(QStringLiteral("Loaded row: ") + QString::number(RowNumber));
    }
    if (!m_tableViewKept)
        return false;
    m_pendingRows.append(Row);
    // A window on screen takes in the rows read so far and answers the user now and then;
    // a hidden one (quiet mode) takes them all once the file is read.
    if (m_ui.CSVView->window()->isVisible() && quint32(now - m_lastPump) >= kPumpIntervalMs) {
        m_lastPump = now;
        flushRows();
        QCoreApplication::processEvents();
    }
    return false;
}

void TCSVPath::UpdateAvailableControls()
{
    m_ui.btReviewMapping->setEnabled(!m_loadList.isEmpty());
}

void TCSVPath::ReviewListCleared()
{
    m_loadList.clear();
    UpdateAvailableControls();
}

void TCSVPath::UpdateProfileList()
{
    const QStringList names = CSVProfileNames(m_profilesFolder, QDir::Files | QDir::Hidden | QDir::System);
    if (names.isEmpty())
        return;
    const QSignalBlocker quiet(m_ui.cbProfiles);
    m_ui.cbProfiles->clear();
    m_ui.cbProfiles->addItem(m_texts.autoEntry);
    m_ui.cbProfiles->addItems(names);
}

QString TCSVPath::CurrentProfile() const
{
    return m_ui.cbProfiles->currentIndex() <= 0 ? QString() : m_ui.cbProfiles->currentText();
}

void TCSVPath::OpenMappingFolder1Click()
{
    ShellExecute(m_profilesFolder, QStringLiteral("explore"), {});
}

void TCSVPath::CSVViewColumnClick(int column)
{
    m_sortOrder = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                             : Qt::AscendingOrder;
    m_sortColumn = column;
    m_csvModel->sort(column, m_sortOrder);
}

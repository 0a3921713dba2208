// The column-mapping dialog: building its rows and preview, the profile-name box, and
// writing the choices back.

#include "ui/csv_mapper_dialog.h"

#include "formats/csv_lines.h"
#include "formats/csv_reader.h"
#include "platform/prompter.h"
#include "services/app_helpers.h"
#include "ui/csv_mapping_rows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Height of the hidden top panel; fitHeight still counts it.
constexpr int kTopPanelHeight = 41;
// Value of the tag property on mapping-row labels. The lists carry their own row index under the
// same property.
constexpr int kMappingRowTag = 1;  // marks the labels of mapping rows
const char* const kTagProperty = "tag";

// The hourglass and a frozen row area while the rows and the preview are built; both come
// back also when building fails.
class BuildGuard {
public:
    // While a guard lives, the wait cursor shows and the row area does not repaint. The destructor
    // undoes both even when building throws.
    explicit BuildGuard(QWidget* area) : m_area(area)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_area->setUpdatesEnabled(false);
    }
    ~BuildGuard()
    {
        QApplication::restoreOverrideCursor();
        m_area->setUpdatesEnabled(true);
        // One repaint after updates come back shows all rows at once.
        m_area->update();
    }
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;

private:
    QWidget* m_area;
};

QRect workArea(const QWidget* widget)
{
    // Falls back to the primary screen while the widget is on none, and to 1024x768 when there is
    // no screen at all.
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// On cancel, CSVConfig and profilename are left as given; on accept, WriteMapping overwrites both
// from the dialog's controls.
bool TfmCSVMapper::DoCSVMapping(const QStringList& CSV, TCSVConfig& CSVConfig, QString& profilename)
{
    TfmCSVMapper dialog(CSV, CSVConfig);
    QCoreApplication::processEvents();
    // Set after construction, because the constructor does not receive the name; setProfileName
    // also re-evaluates whether Save is enabled.
    dialog.setProfileName(profilename);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.WriteMapping(CSVConfig, profilename);
    return true;
}

// The order matters: lines are prepared and titles read before buildRows needs m_titles, and
// buildForm creates m_rowsHost and CSVView before rows and preview go into them. fitHeight runs
// last, once addRow has summed m_nextRowTop.
TfmCSVMapper::TfmCSVMapper(const QStringList& CSV, const TCSVConfig& CSVConfig, QWidget* parent)
    : QDialog(parent), m_csvLines(CSV), m_conf(CSVConfig)
{
    setObjectName(QStringLiteral("fmCSVMapper"));
    setWindowTitle(QStringLiteral("CSV Mapper"));
    PrepareCSVLines(m_csvLines);
    GetHeaderFields(m_csvLines, m_titles, CSVConfig);
    buildForm();
    {
        // The guard's scope ends before fitHeight, so the cursor and repainting are restored
        // first.
        BuildGuard guard(ScrollBox1);
        buildRows(CSVConfig);
        fillPreview(CSVConfig);
    }
    fitHeight();
}

void TfmCSVMapper::buildForm()
{
    resize(617, 352);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTopPanel());
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    ScrollBox1 = new QScrollArea(Splitter1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setMinimumWidth(249);
    m_rowsHost = new QWidget(ScrollBox1);
    auto* grid = new QGridLayout(m_rowsHost);
    // Labels from the left edge up to 4 pixels before the lists, which start halfway across.
    grid->setContentsMargins(0, 10, 0, 0);
    grid->setHorizontalSpacing(4);
    // Equal stretch splits the row area into halves: captions on the left, lists on the right.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setAlignment(Qt::AlignTop);
    ScrollBox1->setWidget(m_rowsHost);
    auto* right = new QWidget(Splitter1);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    CSVView = new QTableWidget(right);
    CSVView->setObjectName(QStringLiteral("CSVView"));
    CSVView->setShowGrid(true);
    CSVView->setSelectionBehavior(QAbstractItemView::SelectRows);
    CSVView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CSVView->verticalHeader()->hide();
    rightLayout->addWidget(CSVView);
    rightLayout->addWidget(buildBottomPanel());
    // The left pane starts at its minimum width, 249, and the preview gets the rest of the
    // 617-pixel width.
    Splitter1->setSizes({249, 368});
    layout->addWidget(Splitter1, 1);
}

// The start line, separator and header flag controls; kept hidden and never read.
QWidget* TfmCSVMapper::buildTopPanel()
{
    paTop = new QWidget(this);
    paTop->setObjectName(QStringLiteral("paTop"));
    paTop->setFixedHeight(kTopPanelHeight);
    auto* row = new QHBoxLayout(paTop);
    auto* startLabel = new QLabel(QStringLiteral("Start Line:"), paTop);
    startLabel->setObjectName(QStringLiteral("Label2"));
    edStartLine = new QSpinBox(paTop);
    edStartLine->setObjectName(QStringLiteral("edStartLine"));
    edStartLine->setMinimum(1);
    edStartLine->setMaximum(1000000);
    edStartLine->setValue(1);
    auto* separatorLabel = new QLabel(QStringLiteral("Separator:"), paTop);
    separatorLabel->setObjectName(QStringLiteral("Label1"));
    separatorLabel->hide();
    cbFieldSeparator = new QComboBox(paTop);
    cbFieldSeparator->setObjectName(QStringLiteral("cbFieldSeparator"));
    cbFieldSeparator->addItems({QStringLiteral(","), QStringLiteral(";"), QStringLiteral(":"), QStringLiteral("|"),
                                QStringLiteral("[TAB]")});
    cbFieldSeparator->hide();
    ckHasHeader = new QCheckBox(QStringLiteral("Has the header"), paTop);
    ckHasHeader->setObjectName(QStringLiteral("ckHasHeader"));
    ckHasHeader->hide();
    for (QWidget* w : {static_cast<QWidget*>(startLabel), static_cast<QWidget*>(edStartLine), static_cast<QWidget*>(separatorLabel),
                       static_cast<QWidget*>(cbFieldSeparator), static_cast<QWidget*>(ckHasHeader)})
        row->addWidget(w);
    row->addStretch();
    // The whole panel is hidden, so the start line box is never shown either.
    paTop->hide();
    return paTop;
}

QWidget* TfmCSVMapper::buildBottomPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* row = new QHBoxLayout(panel);
    edProfile = new QLineEdit(panel);
    edProfile->setObjectName(QStringLiteral("edProfile"));
    // Focus in and out are caught in eventFilter to remove and restore the grey placeholder text.
    edProfile->installEventFilter(this);
    // Every edit re-evaluates whether Save can be pressed.
    connect(edProfile, &QLineEdit::textChanged, this, [this] { edProfileChange(); });
    btOk = new QPushButton(QStringLiteral("Save"), panel);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    Button1 = new QPushButton(QStringLiteral("Cancel"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(edProfile, 1);
    row->addWidget(btOk);
    row->addWidget(Button1);
    return panel;
}

QComboBox* TfmCSVMapper::newPickList(const QStringList& items, int selected)
{
    auto* list = new QComboBox(m_rowsHost);
    list->setEditable(false);
    // A long column title must not push the list out of its half of the row area.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(4);
    list->addItems(items);
    list->setCurrentIndex(selected);
    // qMax(1, …) keeps the division below from dividing by zero when the size hint is empty.
    const int rowHeight = qMax(1, list->sizeHint().height());
    // Shows half the work area's height in items, at least 8. For example, 1040 pixels with
    // 26-pixel rows gives 1040/2/26 = 20 items.
    list->setMaxVisibleItems(qMax(8, workArea(this).height() / 2 / rowHeight));
    return list;
}

void TfmCSVMapper::addRow(int index, QLabel* label, QWidget* field)
{
    auto* grid = static_cast<QGridLayout*>(m_rowsHost->layout());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long caption is cut, not widened
    label->setBuddy(field);
    grid->addWidget(label, index, 0);
    grid->addWidget(field, index, 1);
    // Each row adds four thirds of its field's height, e.g. 24 → 32 pixels. fitHeight is the only
    // reader of the sum.
    m_nextRowTop += field->sizeHint().height() * 4 / 3;
}

void TfmCSVMapper::buildRows(const TCSVConfig& CSVConfig)
{
    const QList<TCSVMappingRow> rows = CSVMappingRows();
    const QStringList items = CSVMappingItems(m_titles);
    for (int i = 0; i < rows.size(); ++i) {
        // The row's member pointer picks the config field; CSVMappingIndexOf turns its value into
        // the list index to preselect.
        QComboBox* list = newPickList(items, CSVMappingIndexOf(CSVConfig.*(rows.at(i).field), m_titles));
        list->setObjectName(QStringLiteral("cbMapping%1").arg(i));
        list->setProperty(kTagProperty, i);
        auto* label = new QLabel(rows.at(i).caption, m_rowsHost);
        label->setProperty(kTagProperty, kMappingRowTag);
        addRow(i, label, list);
        m_lists << list;
        m_labels << label;
    }
    // After the mapping rows come two fixed rows: the account type at grid row rows.size() and the
    // account ID below it. Their labels carry no tag.
    AccountOFXType = newPickList(CSVOutputAccountOFXTypes(), CSVOutputTypeIndexOf(CSVConfig.OutputAccountOFXType));
    AccountOFXType->setObjectName(QStringLiteral("AccountOFXType"));
    addRow(static_cast<int>(rows.size()), new QLabel(QStringLiteral("Output account Type:"), m_rowsHost), AccountOFXType);
    AccountID = new QLineEdit(CSVConfig.OutputAccountID, m_rowsHost);
    AccountID->setObjectName(QStringLiteral("AccountID"));
    addRow(static_cast<int>(rows.size()) + 1, new QLabel(QStringLiteral("Output Account ID:"), m_rowsHost), AccountID);
}

// The preview reads a copy with the mapping as it came in; it builds no transactions.
void TfmCSVMapper::fillPreview(const TCSVConfig& CSVConfig)
{
    QStringList lines = m_csvLines;
    // The lambdas forward the parser's header and each row to PreviewHeader and PreviewRow, which
    // only fill the table.
    ParseCSVLines(
        lines, CSVConfig, nullptr, QString(),
        [this](quint32 n, const QStringList& h, const QStringList& r, const TCSVConfig& c, const QString& l) {
            return PreviewRow(n, h, r, c, l);
        },
        [this](const QStringList& h) { PreviewHeader(h); }, nullptr);
    CSVView->resizeColumnsToContents();
}

void TfmCSVMapper::fitHeight()
{
    // For example, 14 rows of 32 pixels give 41 + 448 + 60 = 549. A taller current height is kept,
    // and the result is capped at the work area's height.
    const int wanted = kTopPanelHeight + m_nextRowTop + 60;  // room for the name and buttons
    resize(width(), qMin(qMax(height(), wanted), workArea(this).height()));
}

void TfmCSVMapper::PreviewHeader(const QStringList& Header)
{
    // Called when the parser reaches the header: it empties the table and sizes it to the header's
    // columns.
    CSVView->clear();
    CSVView->setRowCount(0);
    CSVView->setColumnCount(static_cast<int>(Header.size()));
    CSVView->setHorizontalHeaderLabels(Header);
}

bool TfmCSVMapper::PreviewRow(quint32, const QStringList&, const QStringList& Row, const TCSVConfig&, const QString&)
{
    const int row = CSVView->rowCount();
    CSVView->insertRow(row);
    // A row wider than the header widens the table, and the extra columns get no caption.
    if (Row.size() > CSVView->columnCount())
        CSVView->setColumnCount(static_cast<int>(Row.size()));
    for (int c = 0; c < Row.size(); ++c)
        CSVView->setItem(row, c, new QTableWidgetItem(Row.at(c)));
    // Lets the window handle pending events after each row while the preview is built.
    QCoreApplication::processEvents();
    return true;
}

QString TfmCSVMapper::IfTab(const QString& s)
{
    // Maps the list entry "[TAB]" to a tab character; every other separator is returned unchanged.
    return s == u"[TAB]" ? QStringLiteral("\t") : s;
}

void TfmCSVMapper::setProfileName(const QString& profilename)
{
    edProfile->setText(profilename);
    edProfileChange();
}

void TfmCSVMapper::WriteMapping(TCSVConfig& CSVConfig, QString& profilename) const
{
    // The name is stored trimmed, as done() checked it with IsSafeProfileName.
    profilename = edProfile->text().trimmed();
    QList<int> choices;
    // The choices come in m_lists order, which is the order of CSVMappingRows that
    // ApplyCSVMappingChoices receives alongside m_titles.
    for (const QComboBox* list : m_lists)
        choices << list->currentIndex();
    ApplyCSVMappingChoices(choices, m_titles, CSVConfig);
    // The account type is stored as the list's text, not its index.
    CSVConfig.OutputAccountOFXType = AccountOFXType->currentText();
    CSVConfig.OutputAccountID = AccountID->text();
}

// A name that would lead out of the mappings folder is refused here, while the user can
// still type another one.
void TfmCSVMapper::done(int result)
{
    // Cancel always closes; an accept that fails a check returns here and keeps the dialog open.
    if (result == QDialog::Accepted) {
        // No name given: the dialog stays open without a message.
        if (!IsGivenProfileName(edProfile->text()))
            return;
        if (!IsSafeProfileName(edProfile->text().trimmed())) {
            MsgBox(UnsafeProfileNameText(), platform::kMbIconError);
            return;
        }
    }
    QDialog::done(result);
}

void TfmCSVMapper::edProfileChange()
{
    btOk->setEnabled(IsGivenProfileName(edProfile->text()));
}

void TfmCSVMapper::edProfileEnter()
{
    // On focus in, the placeholder text is cleared, and the font and palette return from grey
    // italics to the defaults.
    if (edProfile->text() == CSVProfilePlaceholderText())
        edProfile->clear();
    QFont font = edProfile->font();
    font.setItalic(false);
    edProfile->setFont(font);
    edProfile->setPalette(QPalette());
}

void TfmCSVMapper::edProfileExit()
{
    // On focus out, an empty box gets the placeholder text, grey and italic; a typed name is left
    // alone.
    if (!edProfile->text().isEmpty())
        return;
    QFont font = edProfile->font();
    font.setItalic(true);
    edProfile->setFont(font);
    QPalette grey = edProfile->palette();
    // Normal text takes the disabled text colour, so it looks grey while the box stays editable.
    grey.setColor(QPalette::Text, grey.color(QPalette::Disabled, QPalette::Text));
    edProfile->setPalette(grey);
    edProfile->setText(CSVProfilePlaceholderText());
}

bool TfmCSVMapper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edProfile && event->type() == QEvent::FocusIn)
        edProfileEnter();
    else if (watched == edProfile && event->type() == QEvent::FocusOut)
        edProfileExit();
    // Always passes the event on, so the line edit still receives its own focus handling.
    return QDialog::eventFilter(watched, event);
}

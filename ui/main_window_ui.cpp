/*
 * Builds the main window's widget tree in code and stores the controls in the pointer fields of
 * TfmMainUi. setupUi creates a top strip, a horizontal splitter holding the left column, the
 * tabbed centre and the output panel (which sits above a help panel), and then the menu bar.
 * Helpers in the anonymous namespace create each widget and set its objectName from the name they
 * are given, so every control can be found by that name. Two event filters change behaviour after
 * construction: one keeps the output scroll area as wide as its panel, and the other lets Space
 * toggle a row's check box from any column. leadingColumnsWidth measures lvImport, so it needs
 * setupUi to have run first.
 */
#include "ui/main_window_ui.h"

#include "formats/column_captions.h"
#include "formats/transaction_view.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "ui/payee_rule_editor.h"

#include "model/currency_codes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

// The output currencies: the most used first, then every code in alphabetical order (the
// seven most used appear twice, as the list always showed them).
QStringList outputCurrencyCodes()
{
    // The leading list is appended first and the full list second, so index 0 of the result is the
    // first leading code; buildOfxOutputGroup selects index 0 as the default output currency.
    QStringList codes;
    for (const auto rows : {leadingCurrencyCodes(), allCurrencyCodes()}) {
        for (const TCurrencyCode& row : rows)
            codes.append(QString::fromUtf16(row.code));
    }
    return codes;
}

// Perfect-forwards the remaining arguments to T's constructor, such as a caption or an
// orientation, and sets objectName from name. The widget gets no parent here; it is reparented
// when a layout, splitter or tab widget takes it.
template <class T, class... Args>
T* named(const char* name, Args&&... args)
{
    T* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Typed text never becomes a new item, because NoInsert keeps the item list fixed while
// currentText holds whatever is typed. For that reason callers set defaults on these boxes with
// setCurrentText rather than with an index.
QComboBox* editableCombo(const char* name)
{
    QComboBox* box = named<QComboBox>(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Adds a named, empty page to pages and returns it so the caller can give it a layout. Pages
// appear as tabs in the order of the calls.
QWidget* tab(QTabWidget* pages, const char* name, const QString& caption)
{
    QWidget* page = named<QWidget>(name);
    pages->addTab(page, caption);
    return page;
}

// Keeps a scroll area at least as wide as the panel it scrolls, in whatever language the
// captions are: the panel scrolls up and down, but a caption pushed out of view to the side
// would go unread. The panel asks for a new layout whenever one of its captions changes.
class KeepPanelWidth : public QObject {
public:
    // Parented to the scroll area, so the filter is deleted with it. The filter must still be
    // installed on the scrolled panel, and buildRightColumn does that.
    explicit KeepPanelWidth(QScrollArea* area) : QObject(area), m_area(area) {}

    // The minimum width is the panel's minimum size hint plus the vertical scroll bar extent plus
    // the frame on both sides. For example, a 300 px panel, a 16 px bar and a 1 px frame give 300
    // + 16 + 2 = 318. The bar is counted whether or not it shows, so the width does not depend on
    // the panel's height.
    void fit() const
    {
        const int scrollBar = m_area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_area);
        // m_area->widget() must already be set; buildRightColumn calls fit only after setWidget.
        m_area->setMinimumWidth(m_area->widget()->minimumSizeHint().width() + scrollBar + 2 * m_area->frameWidth());
    }

protected:
    // The panel receives LayoutRequest when its layout becomes invalid, for example after a
    // caption changes, and each one triggers a refit. The event is passed on and never consumed,
    // so the panel still lays itself out.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollArea* m_area;
};

// Space ticks or unticks the current row's check box whichever column is current; the
// view itself only toggles a check box whose own cell is current.
class SpaceChecksRow : public QObject {
public:
    explicit SpaceChecksRow(QAbstractItemView* view) : QObject(view), m_view(view) {}

protected:
    // Only Space with no modifier is handled. Shift+Space, Ctrl+Space, every other key, and any
    // key pressed while there is no current index all fall through to the view's own handling.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space
            || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return QObject::eventFilter(watched, event);
        // Column 0 holds the check state, so the column-0 sibling of the current row is toggled
        // whatever column is current.
        const QModelIndex box = current.siblingAtColumn(0);
        // Anything but Checked, partially checked included, counts as unchecked, so a partial box
        // becomes checked.
        const bool checked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The model's setData decides whether the change takes effect. The key is consumed either
        // way, so the view never toggles the box a second time.
        m_view->model()->setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }

private:
    QAbstractItemView* m_view;
};

// The group must already have a layout, because the button is added through group->layout(); every
// caller creates a QVBoxLayout on the group first. Buttons with the same parent group box are
// mutually exclusive through QRadioButton's autoExclusive default.
QRadioButton* radio(QGroupBox* group, const char* name, const QString& caption)
{
    QRadioButton* button = named<QRadioButton>(name, caption);
    group->layout()->addWidget(button);
    return button;
}

// A drop-down the user picks from; the first item is the chosen one.
QComboBox* pickList(const char* name, const QStringList& items)
{
    // The box is not editable, so only the listed items can be chosen.
    QComboBox* box = named<QComboBox>(name);
    box->addItems(items);
    box->setCurrentIndex(0);
    return box;
}

// The value is kept within 0..maximum. For example, spinBox(name, 6, 2) allows 0 to 6 and starts
// at 2.
QSpinBox* spinBox(const char* name, int maximum, int value)
{
    QSpinBox* box = named<QSpinBox>(name);
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

}  // namespace

// Must run once before any other member is used. It fills the pointer fields and hands the central
// widget to window, which then owns the whole tree.
void TfmMainUi::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("fmMain"));
    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    edFileName = named<QLineEdit>("edFileName");
    btReadFile = named<QPushButton>("btReadFile", QStringLiteral("Browse"));
    btPasteFromClipboard = named<QPushButton>("btPasteFromClipboard", QStringLiteral("Paste"));
    // Stretch 1 gives the file-name box all spare width, while the two buttons keep their size
    // hints.
    top->addWidget(edFileName, 1);
    top->addWidget(btReadFile);
    top->addWidget(btPasteFromClipboard);
    layout->addLayout(top);

    // The columns are added left, centre, right, so their splitter indexes are 0, 1 and 2.
    // setStretchFactor(1, 1) relies on that order to send resizes to the centre.
    spColumns = named<QSplitter>("spColumns", Qt::Horizontal);
    spColumns->addWidget(buildLeftColumn());
    spColumns->addWidget(buildCentre());
    spColumns->addWidget(buildRightColumn());
    spColumns->setStretchFactor(1, 1);
    layout->addWidget(spColumns, 1);
    window->setCentralWidget(central);
    // Menus are built before the resize because the resize reads the menu bar's height hint, and
    // the bar has that height only once its menus exist.
    buildMenus(window);
    // The window opens 756 by 475 pixels below its menu bar.
    window->resize(756, 475 + window->menuBar()->sizeHint().height());
}

// The date-format, CSV input and mapping groups are built and laid out here but hidden at the end,
// so only the list commands show. Because they keep their place in the layout, showing one later
// needs no rebuild.
QWidget* TfmMainUi::buildLeftColumn()
{
    auto* column = named<QWidget>("paLeft");
    auto* layout = new QVBoxLayout(column);
    grListCommands = named<QGroupBox>("grListCommands");
    auto* commands = new QVBoxLayout(grListCommands);
    btChangeAmountSign = named<QPushButton>("btChangeAmountSign", QStringLiteral("Change + / -"));
    ckSelectAll = named<QCheckBox>("ckSelectAll", QStringLiteral("Select &All"));
    ckSelectAll->setChecked(true);
    commands->addWidget(btChangeAmountSign);
    commands->addWidget(ckSelectAll);
    layout->addWidget(grListCommands);

    paInputDateFormat = named<QGroupBox>("paInputDateFormat");
    auto* dates = new QFormLayout(paInputDateFormat);
    laCSVDateFormat = named<QLabel>("laCSVDateFormat", QStringLiteral("Dates:"));
    cbInputDateFormat = named<QComboBox>("cbInputDateFormat");
    // Each pattern's index follows this order: 0 is M/D/Y, 1 is D/M/Y and 2 is Y/M/D.
    cbInputDateFormat->addItems({QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"), QStringLiteral("Y/M/D")});
    laDefaultYear = named<QLabel>("laDefaultYear", QStringLiteral("Set year if missing"));
    // No range is set here, so QSpinBox's default range of 0 to 99 applies until other code
    // changes it.
    edYear = named<QSpinBox>("edYear");
    dates->addRow(laCSVDateFormat, cbInputDateFormat);
    dates->addRow(laDefaultYear, edYear);
    layout->addWidget(paInputDateFormat);
    // buildCsvInputGroup sets paCSVInput, and the hide calls below use that field, so it must run
    // before them.
    layout->addWidget(buildCsvInputGroup());

    paCSVMapping = named<QGroupBox>("paCSVMapping");
    auto* mapping = new QVBoxLayout(paCSVMapping);
    cbProfiles = named<QComboBox>("cbProfiles");
    btReviewMapping = named<QPushButton>("btReviewMapping", QStringLiteral("Review Mapping"));
    // Starts disabled; nothing in this file enables it.
    btReviewMapping->setEnabled(false);
    mapping->addWidget(cbProfiles);
    mapping->addWidget(btReviewMapping);
    layout->addWidget(paCSVMapping);
    // The stretch keeps the groups packed at the top of the column.
    layout->addStretch(1);

    paInputDateFormat->hide();
    paCSVInput->hide();
    paCSVMapping->hide();
    return column;
}

// Each radio group gets its layout before radio() is called, because radio adds the button through
// that layout. The layout objects are owned by their group boxes and are not kept.
QGroupBox* TfmMainUi::buildCsvInputGroup()
{
    paCSVInput = named<QGroupBox>("paCSVInput");
    auto* layout = new QVBoxLayout(paCSVInput);
    ckNoBodyDetection = named<QCheckBox>("ckNoBodyDetection", QStringLiteral("Parse as is"));
    layout->addWidget(ckNoBodyDetection);
    rgCreditCardSwitch = named<QGroupBox>("rgCreditCardSwitch", QStringLiteral("Charges/Withdrawals"));
    new QVBoxLayout(rgCreditCardSwitch);
    rbCreditCardNegative = radio(rgCreditCardSwitch, "rbCreditCardNegative", QStringLiteral("Negative"));
    rbCreditCardPositive = radio(rgCreditCardSwitch, "rbCreditCardPositive", QStringLiteral("Positive"));
    // Negative is the default for charges; Auto Detect is the default separator.
    rbCreditCardNegative->setChecked(true);
    layout->addWidget(rgCreditCardSwitch);
    rgFieldSeparator = named<QGroupBox>("rgFieldSeparator", QStringLiteral("Field Separator"));
    new QVBoxLayout(rgFieldSeparator);
    rbSeparatorAuto = radio(rgFieldSeparator, "rbSeparatorAuto", QStringLiteral("Auto Detect"));
    rbSeparatorComma = radio(rgFieldSeparator, "rbSeparatorComma", QStringLiteral("Comma (,)"));
    rbSeparatorSemicolon = radio(rgFieldSeparator, "rbSeparatorSemicolon", QStringLiteral("Semicolon (;)"));
    rbSeparatorTab = radio(rgFieldSeparator, "rbSeparatorTab", QStringLiteral("Tab"));
    rbSeparatorAuto->setChecked(true);
    layout->addWidget(rgFieldSeparator);
    return paCSVInput;
}

// Pages are added in the order Transactions, Issues, Source, Log, Payee Mapping. Issues and Log
// are hidden rather than left out, so indexOf and tab positions stay the same whichever pages
// show.
QWidget* TfmMainUi::buildCentre()
{
    pcMain = named<QTabWidget>("pcMain");
    tsGrid = tab(pcMain, "tsGrid", QStringLiteral("Transactions"));
    auto* grid = new QVBoxLayout(tsGrid);
    lvImport = named<QTableView>("lvImport");
    // Clicks select whole rows, Shift and Ctrl extend the selection, and cells are never edited in
    // place. The column-0 check box still toggles by click and through SpaceChecksRow.
    lvImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvImport->setShowGrid(true);
    lvImport->setWordWrap(false);
    // One Tab stop, as a list view has: Tab and Shift+Tab go on to the next control and
    // the arrow keys move between rows.
    lvImport->setTabKeyNavigation(false);
    // The filter is parented to the view, so it lives exactly as long as the view.
    lvImport->installEventFilter(new SpaceChecksRow(lvImport));
    lvImport->verticalHeader()->setVisible(false);
    lvImport->horizontalHeader()->setSectionsClickable(true);
    // Room for the sort indicator in every column, sorted or not, so a click on a header
    // never cuts its caption; no column shows the indicator until one is clicked.
    lvImport->horizontalHeader()->setSortIndicatorShown(true);
    lvImport->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    lvImport->horizontalHeader()->setHighlightSections(false);
    auto* bottom = new QHBoxLayout;
    laProgress = named<QLabel>("laProgress");
    btSave = named<QPushButton>("btSave", QStringLiteral("Convert"));
    // The progress label takes the spare width, which keeps Convert at the right edge.
    bottom->addWidget(laProgress, 1);
    bottom->addWidget(btSave);
    grid->addWidget(lvImport, 1);
    grid->addLayout(bottom);

    tsIssues = tab(pcMain, "tsIssues", QStringLiteral("Issues"));
    tsSource = tab(pcMain, "tsSource", QStringLiteral("Source"));
    auto* source = new QVBoxLayout(tsSource);
    pcSource = named<QTabWidget>("pcSource");
    tsSourceTableView = tab(pcSource, "tsSourceTableView", QStringLiteral("Table View"));
    CSVView = named<QTableView>("CSVView");
    (new QVBoxLayout(tsSourceTableView))->addWidget(CSVView);
    tsSourceRawView = tab(pcSource, "tsSourceRawView", QStringLiteral("Raw View"));
    // The source is shown read-only and unwrapped, so each line of the input stays on one line.
    meFileSource = named<QPlainTextEdit>("meFileSource");
    meFileSource->setReadOnly(true);
    meFileSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(tsSourceRawView))->addWidget(meFileSource);
    source->addWidget(pcSource);

    tsLog = tab(pcMain, "tsLog", QStringLiteral("Log"));
    auto* log = new QVBoxLayout(tsLog);
    edlogsearch = named<QLineEdit>("edlogsearch");
    meLog = named<QPlainTextEdit>("meLog");
    log->addWidget(edlogsearch);
    log->addWidget(meLog);

    tsPayeeMapping = tab(pcMain, "tsPayeeMapping", QStringLiteral("Payee Mapping"));
    auto* payees = new QVBoxLayout(tsPayeeMapping);
    PayeeMapping = named<TPayeeRuleEditor>("PayeeMapping");
    laPayeeMappingHelp = named<QLabel>("laPayeeMappingHelp",
                                       QStringLiteral("Supported patterns: Payee, Payee*, *Payee, *Payee*"));
    payees->addWidget(PayeeMapping, 1);
    payees->addWidget(laPayeeMappingHelp);

    // setTabVisible only removes a tab from the tab bar; the page keeps its index in pcMain.
    pcMain->setTabVisible(pcMain->indexOf(tsIssues), false);
    pcMain->setTabVisible(pcMain->indexOf(tsLog), false);
    // The source tab opens on Raw View.
    pcSource->setCurrentWidget(tsSourceRawView);
    // Whole tab captions rather than scroll arrows: the page control asks for the width
    // its captions need.
    for (QTabWidget* pages : {pcMain, pcSource}) {
        pages->setUsesScrollButtons(false);
        pages->setElideMode(Qt::ElideNone);
    }
    return pcMain;
}

// Returns a vertical splitter with the scrolling output panel above the help panel. Stretch factor
// 1 on index 0 gives extra height to the output panel.
QWidget* TfmMainUi::buildRightColumn()
{
    spOutput = named<QSplitter>("spOutput", Qt::Vertical);
    paOutput = named<QScrollArea>("paOutput");
    // The panel follows the area's size. With the horizontal bar turned off below, the minimum
    // width set by KeepPanelWidth is what keeps every caption in view.
    paOutput->setWidgetResizable(true);
    // Tab goes from Convert straight to the first output option; the panel still scrolls
    // to the control that takes the focus.
    paOutput->setFocusPolicy(Qt::NoFocus);
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);

    auto* target = named<QGroupBox>("grTarget", QStringLiteral("Target:"));
    auto* targetLayout = new QVBoxLayout(target);
    laTarget1 = named<QLabel>("laTarget1", QStringLiteral("Target"));
    cbTarget = named<QComboBox>("cbTarget");
    targetLayout->addWidget(laTarget1);
    targetLayout->addWidget(cbTarget);
    layout->addWidget(target);

    auto* intuBid = named<QGroupBox>("grINTUBID", QStringLiteral("INTU.BID:"));
    auto* intuLayout = new QHBoxLayout(intuBid);
    edINTUBID = editableCombo("edINTUBID");
    edINTUBID->setCurrentText(QStringLiteral("3000"));
    btLookUpINTUBID = named<QPushButton>("btLookUpINTUBID", QStringLiteral("Look up"));
    btSetUSINTUBID = named<QPushButton>("btSetUSINTUBID", QStringLiteral("US"));
    btSetCanadaINTUBID = named<QPushButton>("btSetCanadaINTUBID", QStringLiteral("Canada"));
    // The box takes the spare width and the three buttons keep their size.
    intuLayout->addWidget(edINTUBID, 1);
    intuLayout->addWidget(btLookUpINTUBID);
    intuLayout->addWidget(btSetUSINTUBID);
    intuLayout->addWidget(btSetCanadaINTUBID);
    layout->addWidget(intuBid);

    layout->addWidget(buildOfxOutputGroup());
    ckOpenAfterSave = named<QCheckBox>("ckOpenAfterSave", QStringLiteral("Open after conversion"));
    layout->addWidget(ckOpenAfterSave);
    // The QIF, IIF and CSV groups go below the open-after-conversion box, already hidden.
    buildHiddenOutputGroups(layout);
    layout->addStretch(1);
    paOutput->setWidget(panel);
    paOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // fit is called once directly, so the minimum width is set even if no LayoutRequest reaches
    // the panel after the filter is installed.
    auto* keepWidth = new KeepPanelWidth(paOutput);
    panel->installEventFilter(keepWidth);
    keepWidth->fit();

    auto* help = named<QWidget>("paHelp");
    auto* helpLayout = new QVBoxLayout(help);
    laHelpHint = named<QLabel>("laHelpHint");
    laHelpHint->setTextFormat(Qt::PlainText);  // hints and load status are shown as written
    laHelpHint->setWordWrap(true);
    btHint = named<QPushButton>("btHint", QStringLiteral("Help"));
    btHint->hide();
    helpLayout->addWidget(laHelpHint, 1);
    helpLayout->addWidget(btHint);
    spOutput->addWidget(paOutput);
    spOutput->addWidget(help);
    spOutput->setStretchFactor(0, 1);
    return spOutput;
}

// The OFX group is the only output group left visible. Its editable combos keep typed text as
// currentText, so their defaults are set by text.
QGroupBox* TfmMainUi::buildOfxOutputGroup()
{
    paOutputOFX = named<QGroupBox>("paOutputOFX");
    auto* form = new QFormLayout(paOutputOFX);
    laOFXDefaultAccountType = named<QLabel>("laOFXDefaultAccountType", QStringLiteral("Account Type"));
    cbOFXAccountType = editableCombo("cbOFXAccountType");
    cbOFXAccountType->addItems({QStringLiteral("CHECKING"), QStringLiteral("SAVINGS"), QStringLiteral("CREDIT CARD"),
                                QStringLiteral("CREDITLINE"), QStringLiteral("INVESTMENT")});
    cbOFXAccountType->setCurrentText(QStringLiteral("CHECKING"));
    laDefaultAccountNumber = named<QLabel>("laDefaultAccountNumber", QStringLiteral("Account #:"));
    edOFXAccountNumber = editableCombo("edOFXAccountNumber");
    edOFXAccountNumber->setCurrentText(QStringLiteral("10000001"));
    laOFXDefaultCurrency = named<QLabel>("laOFXDefaultCurrency", QStringLiteral("Currency:"));
    edOFXCurrency = named<QComboBox>("edOFXCurrency");
    // outputCurrencyCodes starts with the leading codes, so index 0 is the first of them.
    edOFXCurrency->addItems(outputCurrencyCodes());
    edOFXCurrency->setCurrentIndex(0);
    laBalance = named<QLabel>("laBalance", QStringLiteral("End balance:"));
    edOFXBalance = named<QDoubleSpinBox>("edOFXBalance");
    edOFXBalance->setDecimals(2);
    // Two decimals and a range of ±1e12; values outside the range are clamped to its ends.
    edOFXBalance->setRange(-1e12, 1e12);
    edOFXBalance->setValue(0);
    laOFXBankID = named<QLabel>("laOFXBankID", QStringLiteral("Bank ID:"));
    // Bank ID and Branch ID get no items and start empty.
    edOFXBankID = editableCombo("edOFXBankID");
    laOFXBranchID = named<QLabel>("laOFXBranchID", QStringLiteral("Branch ID"));
    cbBranchID = editableCombo("cbBranchID");
    laOFXEncoding = named<QLabel>("laOFXEncoding", QStringLiteral("Encoding:"));
    cbOFXEncoding = named<QComboBox>("cbOFXEncoding");
    // Not editable; Western is item 0, which becomes current when items are added to the empty
    // box.
    cbOFXEncoding->addItems(
        {QStringLiteral("Western"), QStringLiteral("Unicode"), QStringLiteral("Hebrew"), QStringLiteral("Japanese")});
    ckPayeeMemoDuplicate =
        named<QCheckBox>("ckPayeeMemoDuplicate", QStringLiteral("Duplicate Payee as Memo when missing"));
    ckPayeeMemoDuplicate->setChecked(true);
    ckDeterministicReference = named<QCheckBox>(
        "ckDeterministicReference", QStringLiteral("Generate the reference from date, amount, payee, check"));
    form->addRow(laOFXDefaultAccountType, cbOFXAccountType);
    form->addRow(laDefaultAccountNumber, edOFXAccountNumber);
    form->addRow(laOFXDefaultCurrency, edOFXCurrency);
    form->addRow(laBalance, edOFXBalance);
    form->addRow(laOFXBankID, edOFXBankID);
    form->addRow(laOFXBranchID, cbBranchID);
    form->addRow(laOFXEncoding, cbOFXEncoding);
    // A check box given alone spans both form columns, with no label.
    form->addRow(ckPayeeMemoDuplicate);
    form->addRow(ckDeterministicReference);
    return paOutputOFX;
}

// Elements of a braced list are evaluated left to right, so QIF, IIF and CSV are built in that
// order and stacked under the OFX group. Each is hidden right after it is added.
void TfmMainUi::buildHiddenOutputGroups(QVBoxLayout* layout)
{
    for (QGroupBox* group : {buildQifOutputGroup(), buildIifOutputGroup(), buildCsvOutputGroup()}) {
        layout->addWidget(group);
        group->hide();
    }
}

QGroupBox* TfmMainUi::buildQifOutputGroup()
{
    paOutputQIF = named<QGroupBox>("paOutputQIF");
    auto* form = new QFormLayout(paOutputQIF);
    laQIFAccountType = named<QLabel>("laQIFAccountType", QStringLiteral("Account Type:"));
    cbQIFAccountType = pickList("cbQIFAccountType",
                                {QStringLiteral("Bank"), QStringLiteral("Cash"), QStringLiteral("CCard"), QStringLiteral("Invst")});
    laQIFAccountName = named<QLabel>("laQIFAccountName", QStringLiteral("Account Name:"));
    // The second argument becomes the line edit's starting text.
    edQIFAccountName = named<QLineEdit>("edQIFAccountName", QStringLiteral("Checking"));
    ckMarkAllCleared = named<QCheckBox>("ckMarkAllCleared", QStringLiteral("Mark All Transactions as cleared"));
    ckMarkAllCleared->setChecked(true);
    laQIFEncoding = named<QLabel>("laQIFEncoding", QStringLiteral("Encoding:"));
    cbQIFEncoding = pickList("cbQIFEncoding",
                             {QStringLiteral("Western"), QStringLiteral("Japanese"), QStringLiteral("Hebrew")});
    laQIFDateFormat = named<QLabel>("laQIFDateFormat", QStringLiteral("Dates:"));
    // pickList selects item 0, so the first pattern here is the QIF default.
    cbQIFDateFormat = pickList("cbQIFDateFormat", {QStringLiteral("MM/DD'YYYY"), QStringLiteral("MM/DD/YYYY"),
                                                   QStringLiteral("DD/MM/YYYY"), QStringLiteral("YYYY-MM-DD")});
    form->addRow(laQIFAccountType, cbQIFAccountType);
    form->addRow(laQIFAccountName, edQIFAccountName);
    form->addRow(ckMarkAllCleared);
    form->addRow(laQIFEncoding, cbQIFEncoding);
    // The decimals group spans a whole row between the encoding row and the date row.
    form->addRow(buildQifDecimalsGroup());
    form->addRow(laQIFDateFormat, cbQIFDateFormat);
    return paOutputQIF;
}

// Amounts allow 0 to 6 decimals and start at 2; shares allow 0 to 10 and start at 6.
QGroupBox* TfmMainUi::buildQifDecimalsGroup()
{
    grQIFOutDecimals = named<QGroupBox>("grQIFOutDecimals", QStringLiteral("Decimals"));
    auto* form = new QFormLayout(grQIFOutDecimals);
    laQIFAmountFormat = named<QLabel>("laQIFAmountFormat", QStringLiteral("Amounts:"));
    edQIFAmountDecimals = spinBox("edQIFAmountDecimals", 6, 2);
    laQIFSharesFormat = named<QLabel>("laQIFSharesFormat", QStringLiteral("Shares:"));
    edQIFSharesDecimals = spinBox("edQIFSharesDecimals", 10, 6);
    // Dot and Comma are added straight to this group's form layout instead of through radio().
    // They still share a parent group box, so auto-exclusivity lets only one be checked.
    rbQIFOutDot = named<QRadioButton>("rbQIFOutDot", QStringLiteral("Dot"));
    rbQIFOutComma = named<QRadioButton>("rbQIFOutComma", QStringLiteral("Comma"));
    rbQIFOutDot->setChecked(true);
    form->addRow(laQIFAmountFormat, edQIFAmountDecimals);
    form->addRow(laQIFSharesFormat, edQIFSharesDecimals);
    form->addRow(rbQIFOutDot);
    form->addRow(rbQIFOutComma);
    return grQIFOutDecimals;
}

QGroupBox* TfmMainUi::buildIifOutputGroup()
{
    paOutputIIF = named<QGroupBox>("paOutputIIF");
    auto* form = new QFormLayout(paOutputIIF);
    laIIFAccountName = named<QLabel>("laIIFAccountName", QStringLiteral("Account Name:"));
    edIIFAccountName = named<QLineEdit>("edIIFAccountName", QStringLiteral("Checking"));
    laIIFExpenseCategory = named<QLabel>("laIIFExpenseCategory", QStringLiteral("Expense Cat.:"));
    edIIFExpenseCategory = named<QLineEdit>("edIIFExpenseCategory", QStringLiteral("Expenses"));
    laIIFIncomeCategory = named<QLabel>("laIIFIncomeCategory", QStringLiteral("Income Cat.:"));
    edIIFIncomeCategory = named<QLineEdit>("edIIFIncomeCategory", QStringLiteral("Income"));
    laIIFDateFormat = named<QLabel>("laIIFDateFormat", QStringLiteral("Date Format:"));
    // The same patterns as QIF in another order; pickList makes MM/DD/YYYY the IIF default.
    cbIIFDateFormat = pickList("cbIIFDateFormat", {QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"),
                                                   QStringLiteral("YYYY-MM-DD"), QStringLiteral("MM/DD'YYYY")});
    rgIIFFileType = named<QGroupBox>("rgIIFFileType", QStringLiteral("File Type"));
    new QVBoxLayout(rgIIFFileType);
    rbIIFTransactions = radio(rgIIFFileType, "rbIIFTransactions", QStringLiteral("Transactions"));
    rbIIFDonations = radio(rgIIFFileType, "rbIIFDonations", QStringLiteral("Donations"));
    rbIIFBills = radio(rgIIFFileType, "rbIIFBills", QStringLiteral("Bills"));
    // Transactions is the default file type.
    rbIIFTransactions->setChecked(true);
    form->addRow(laIIFAccountName, edIIFAccountName);
    form->addRow(laIIFExpenseCategory, edIIFExpenseCategory);
    form->addRow(laIIFIncomeCategory, edIIFIncomeCategory);
    form->addRow(laIIFDateFormat, cbIIFDateFormat);
    form->addRow(rgIIFFileType);
    return paOutputIIF;
}

QGroupBox* TfmMainUi::buildCsvOutputGroup()
{
    paOutputCSV = named<QGroupBox>("paOutputCSV");
    auto* form = new QFormLayout(paOutputCSV);
    rgCSVTarget = named<QGroupBox>("rgCSVTarget", QStringLiteral("Target"));
    new QVBoxLayout(rgCSVTarget);
    rbCSVTargetCSV = radio(rgCSVTarget, "rbCSVTargetCSV", QStringLiteral("CSV"));
    rbCSVTargetXLSX = radio(rgCSVTarget, "rbCSVTargetXLSX", QStringLiteral("XLSX Excel"));
    rbCSVTargetXLS = radio(rgCSVTarget, "rbCSVTargetXLS", QStringLiteral("XLS Excel"));
    rbCSVTargetQuickbooksOnline = radio(rgCSVTarget, "rbCSVTargetQuickbooksOnline", QStringLiteral("Quickbooks Online"));
    rbCSVTargetXero = radio(rgCSVTarget, "rbCSVTargetXero", QStringLiteral("XERO"));
    rbCSVTargetMint = radio(rgCSVTarget, "rbCSVTargetMint", QStringLiteral("CSV Mint"));
    rbCSVTargetClipboard = radio(rgCSVTarget, "rbCSVTargetClipboard", QStringLiteral("Clipboard"));
    // CSV is the default target.
    rbCSVTargetCSV->setChecked(true);
    // The conversion reads this box: it sets the date pattern of the written dates.
    laOutputCSVDateFormat = named<QLabel>("laOutputCSVDateFormat", QStringLiteral("Date Format:"));
    // Editable, so a pattern not in the list can be typed. YYYY-MM-DD is both item 0 and the
    // starting text.
    edOutputCSVDateFormat = editableCombo("edOutputCSVDateFormat");
    edOutputCSVDateFormat->addItems(
        {QStringLiteral("YYYY-MM-DD"), QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY")});
    edOutputCSVDateFormat->setCurrentText(QStringLiteral("YYYY-MM-DD"));
    form->addRow(rgCSVTarget);
    form->addRow(laOutputCSVDateFormat, edOutputCSVDateFormat);
    return paOutputCSV;
}

// Builds one sample transaction and renders it as the list would. It then measures each cell from
// column 0 through the payee column with the view's font and style, keeps the larger of that and
// the header's hint for each column, and adds the frame and a scroll bar. Needs setupUi to have
// run.
int TfmMainUi::leadingColumnsWidth() const
{
    // A date and amounts as wide as they commonly get, written as the list writes them.
    TParsedTransaction sample;
    // A four-digit row number, a day and month of two digits each, and an amount with five integer
    // digits and two decimals give wide cells.
    sample.setRow(9999);
    sample.setDate(platform::encodeDate(2024, 12, 31));
    sample.setAmountOut(12345.67);
    const QStringList cells = TParsedTransactionView::Row(sample, false);
    const THeaderColumnIndexes& at = HeaderColumnIndexes();
    // Indexes in the list's column order; the loop stops at the payee column.
    const int amount = at[HeaderColumn::Amount];
    const int payee = at[HeaderColumn::Name];

    const QHeaderView* header = lvImport->horizontalHeader();
    const QFontMetrics metrics(lvImport->font());
    const QStyle* style = lvImport->style();
    // The item delegate's margins around a cell text, and the check box before the row number.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lvImport) + 1);
    const int checkBox = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, lvImport) + margins;
    // OFX allows payees of 32 characters, mostly capitals.
    const int payeeWidth = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) * 32 / 26;
    int width = 0;
    // The bound on cells.size() keeps the loop inside the rendered row if it has fewer cells than
    // the payee index.
    for (int column = 0; column <= payee && column < cells.size(); ++column) {
        int cell = margins;
        if (column == payee)
            cell += payeeWidth;
        else  // the deposit column stands in for an amount of the same size
            cell += metrics.horizontalAdvance(cells[column].isEmpty() ? cells[amount] : cells[column]);
        // Column 0 also carries the check box in front of the row number.
        if (column == 0)
            cell += checkBox;
        // The header hint wins when a caption is wider than its content, so longer translated
        // captions widen the result.
        width += qMax(cell, header->sectionSizeHint(column));
    }
    // Adds the frame on both sides and a vertical scroll bar, counted whether or not it shows.
    return width + 2 * lvImport->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvImport);
}

// Menus appear in the order File, Edit, Language, Help. Edit gets no items here, and Language ends
// with a separator after its two actions.
void TfmMainUi::buildMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    // Adds a captioned action to menu and names it, as named does for widgets; the menu owns the
    // action.
    auto action = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        return item;
    };
    mnFile = bar->addMenu(QStringLiteral("File"));
    mnFile->setObjectName(QStringLiteral("mnFile"));
    mnLoad = action(mnFile, "mnLoad", QStringLiteral("Load..."));
    mnSave = action(mnFile, "mnSave", QStringLiteral("Convert..."));
    mnFile->addSeparator();
    OpenMappingFolder1 = action(mnFile, "OpenMappingFolder1", QStringLiteral("Open Mapping Folder"));
    mnFile->addSeparator();
    mnExcelToIIF = action(mnFile, "mnExcelToIIF", QStringLiteral("Convert Excel with IIF layout to IIF format..."));
    // Built and placed between separators but hidden, so it keeps its position if it is shown
    // later.
    mnExcelToIIF->setVisible(false);
    mnFile->addSeparator();
    mnExit = action(mnFile, "mnExit", QStringLiteral("Exit"));
    mnEdit = bar->addMenu(QStringLiteral("Edit"));
    mnEdit->setObjectName(QStringLiteral("mnEdit"));
    mnLanguage = bar->addMenu(QStringLiteral("Language"));
    mnLanguage->setObjectName(QStringLiteral("mnLanguage"));
    mnAddEditTranslation = action(mnLanguage, "mnAddEditTranslation", QStringLiteral("Add/Edit Translation..."));
    Submitselectedtranslation1 =
        action(mnLanguage, "Submitselectedtranslation1", QStringLiteral("Submit selected translation"));
    mnLanguage->addSeparator();
    mnHelp = bar->addMenu(QStringLiteral("Help"));
    mnHelp->setObjectName(QStringLiteral("mnHelp"));
    mnOnlineHelp = action(mnHelp, "mnOnlineHelp", QStringLiteral("Online Help"));
    mnCheckForUpdates = action(mnHelp, "mnCheckForUpdates", QStringLiteral("Check for updates..."));
    mnHelp->addSeparator();
    mnAbout = action(mnHelp, "mnAbout", QStringLiteral("About"));
}

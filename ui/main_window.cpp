#include "ui/main_window.h"
#include "ui/main_window_csv.h"

#include "formats/ofx_parser.h"
#include "platform/regional_settings.h"
#include "ui/payee_rule_editor.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent)
{
    m_ui.setupUi(this);
    m_systemDecimalSeparator = platform::regionalSettings().decimalSeparator;

    m_model = new TReviewListModel(this);
    m_order = new TReviewSortProxy(this);
    m_order->setSourceModel(m_model);
    m_ui.lvImport->setModel(m_order);

    QStringList targets;
    TOFXParser::FillQFXVersions(targets);
    m_ui.cbTarget->addItems(targets);
    m_ui.cbTarget->setMaxVisibleItems(qMax(1, static_cast<int>(targets.size())));

    buildOpenDialogFilter();
    connectLoading();
    connectReview();
    connectOutput();
    connectCSV();
    PopulateColumnHeader();
    m_ui.pcMain->setCurrentWidget(m_ui.tsGrid);
    edFileNameExit();
}

TfmMain::~TfmMain()
{
    // Destroying the controls moves the focus; this window is gone by then.
    disconnect(m_focusConnection);
    ClearListView();
}

void TfmMain::connectLoading()
{
    connect(m_ui.btReadFile, &QPushButton::clicked, this, &TfmMain::btReadFileClick);
    connect(m_ui.mnLoad, &QAction::triggered, m_ui.btReadFile, &QPushButton::click);
    connect(m_ui.edFileName, &QLineEdit::returnPressed, this, &TfmMain::edFileNameKeyPress);
    connect(m_ui.ckNoBodyDetection, &QCheckBox::toggled, this, &TfmMain::ckNoBodyDetectionClick);
    m_ui.edFileName->installEventFilter(this);
}

void TfmMain::connectReview()
{
    connect(m_ui.lvImport->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfmMain::lvImportColumnClick);
    connect(m_ui.lvImport, &QTableView::doubleClicked, this, &TfmMain::lvImportItemDblClick);
    connect(m_ui.btChangeAmountSign, &QPushButton::clicked, this, &TfmMain::btChangeAmountSignClick);
    connect(m_ui.ckSelectAll, &QCheckBox::toggled, this, &TfmMain::ckSelectAllClick);
    // The rules take effect when the editor (or its cell editor) loses the focus.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inEditor = [this](QWidget* w) { return w && (w == m_ui.PayeeMapping || m_ui.PayeeMapping->isAncestorOf(w)); };
        if (inEditor(old) && !inEditor(now))
            PayeeMappingExit();
    });
}

void TfmMain::connectOutput()
{
    connect(m_ui.btSave, &QPushButton::clicked, this, &TfmMain::btSaveClick);
    connect(m_ui.mnSave, &QAction::triggered, m_ui.btSave, &QPushButton::click);
    connect(m_ui.mnExit, &QAction::triggered, this, &QWidget::close);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.edFileName) {
        if (event->type() == QEvent::FocusIn)
            edFileNameEnter();
        else if (event->type() == QEvent::FocusOut)
            edFileNameExit();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::edFileNameEnter()
{
    if (m_ui.edFileName->text() == m_placeholderText)
        m_ui.edFileName->clear();
    QFont font = m_ui.edFileName->font();
    font.setItalic(false);
    m_ui.edFileName->setFont(font);
    QPalette palette = m_ui.edFileName->palette();
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    m_ui.edFileName->setPalette(palette);
}

void TfmMain::edFileNameExit()
{
    if (!m_ui.edFileName->text().isEmpty())
        return;
    QFont font = m_ui.edFileName->font();
    font.setItalic(true);
    m_ui.edFileName->setFont(font);
    QPalette palette = m_ui.edFileName->palette();
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    m_ui.edFileName->setPalette(palette);
    m_ui.edFileName->setText(m_placeholderText);
}

bool TfmMain::showsPlaceholder() const
{
    return m_ui.edFileName->text().trimmed() == m_placeholderText;
}

void TfmMain::buildOpenDialogFilter()
{
    m_openDialogFilter = QStringLiteral("(MS Money, Simply Accounting)|*.OFX;*.ASO;*.OFC|%1 (*.*)|*.*").arg(m_allFilesText);
}

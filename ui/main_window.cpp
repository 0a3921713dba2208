#include "ui/main_window.h"
#include "ui/main_window_csv.h"

#include "ui/payee_rule_editor.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent)
{
    m_ui.setupUi(this);
    m_model = new TReviewListModel(this);
    m_order = new TReviewSortProxy(this);
    m_order->setSourceModel(m_model);
    m_ui.lvImport->setModel(m_order);

    connectLoading();
    connectReview();
    connectOutput();
    connectCSV();
    connectCommands();
    FormCreate();
}

TfmMain::~TfmMain()
{
    // Destroying the controls moves the focus; this window is gone by then.
    disconnect(m_focusConnection);
    FormDestroy();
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
        const auto inside = [](QWidget* control, QWidget* w) { return w && (w == control || control->isAncestorOf(w)); };
        if (inside(m_ui.PayeeMapping, old) && !inside(m_ui.PayeeMapping, now))
            PayeeMappingExit();
        if (inside(m_ui.edINTUBID, old) && !inside(m_ui.edINTUBID, now))
            edINTUBIDExit();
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
    if (event->type() == QEvent::Show && watched == m_ui.edOFXCurrency->view()->window())
        edOFXCurrencyDropDown();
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

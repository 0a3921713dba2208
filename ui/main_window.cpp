#include "ui/main_window.h"
#include "ui/main_window_csv.h"

#include "ui/payee_rule_editor.h"
#include "ui/qt_translation.h"
#include "ui/raw_view.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QWheelEvent>

namespace {

// Eighths of a degree in one notch of a standard mouse wheel.
constexpr int kWheelNotch = 120;

}  // namespace

TfmMain::TfmMain(QWidget* parent) : TfmMain(TStart::Window, parent) {}

TfmMain::TfmMain(TStart start, QWidget* parent)
    : QMainWindow(parent), m_start(start), m_qtTranslation(std::make_unique<TQtTranslation>())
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
    connectWheel();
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
    m_rawView = new TRawView(m_ui.meFileSource, this);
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

void TfmMain::connectWheel()
{
    for (QAbstractScrollArea* area : wheelTargets())
        area->viewport()->installEventFilter(this);
    // Over the output panel the wheel scrolls the panel and nothing else: no control in it
    // takes a notch, not even with the keyboard focus (a scroll slides the focused end
    // balance under the pointer, and the next notches would change it), and at the panel's
    // end a notch goes no further. Its number boxes and drop-down lists change by keyboard
    // and by click.
    m_ui.paOutput->widget()->installEventFilter(this);
    for (QWidget* inPanel : m_ui.paOutput->widget()->findChildren<QWidget*>())
        inPanel->installEventFilter(this);
    // Elsewhere drop-down lists and number boxes take the wheel only while they have the
    // keyboard focus, and a turn of the wheel does not give it to them.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!isValueControl(control))
            continue;
        if (control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(this);
    }
    connect(m_ui.pcMain, &QTabWidget::currentChanged, this, [this] { m_gridundermouse = nullptr; });
    connect(m_ui.pcSource, &QTabWidget::currentChanged, this, [this] { m_gridundermouse = nullptr; });
}

QList<QAbstractScrollArea*> TfmMain::wheelTargets() const
{
    return {m_ui.lvImport, m_ui.meFileSource, m_ui.CSVView};
}

QAbstractScrollArea* TfmMain::wheelTargetOf(QObject* viewport) const
{
    for (QAbstractScrollArea* area : wheelTargets()) {
        if (area->viewport() == viewport)
            return area;
    }
    return nullptr;
}

bool TfmMain::routeWheel(QWheelEvent* event)
{
    auto* target = qobject_cast<QAbstractScrollArea*>(m_gridundermouse);
    const int delta = event->angleDelta().y();
    if (!target || delta == 0)
        return false;
    // One line per notch, whatever the desktop's lines-per-notch setting; the turns of a
    // fine-grained wheel add up to a notch first.
    m_wheelDelta += delta;
    QScrollBar* bar = target->verticalScrollBar();
    for (; m_wheelDelta >= kWheelNotch; m_wheelDelta -= kWheelNotch)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    for (; m_wheelDelta <= -kWheelNotch; m_wheelDelta += kWheelNotch)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    event->accept();
    return true;
}

bool TfmMain::isValueControl(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

bool TfmMain::isInOutputPanel(const QObject* object) const
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    const QWidget* panel = m_ui.paOutput->widget();
    // A drop-down list's open list is a window of its own and scrolls itself.
    return widget && widget->window() == this && (widget == panel || panel->isAncestorOf(widget));
}

void TfmMain::passWheelOn(QWidget* control, const QWheelEvent* event)
{
    // To the panel the control scrolls in, else to the window, which routes it as any
    // wheel turn that no control took.
    QWidget* receiver = this;
    for (QWidget* w = control->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            receiver = area->verticalScrollBar();
            break;
        }
    }
    QWheelEvent passed(receiver->mapFromGlobal(event->globalPosition()), event->globalPosition(), event->pixelDelta(),
                       event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                       event->source());
    QApplication::sendEvent(receiver, &passed);
}

bool TfmMain::filterWheel(QObject* watched, QWheelEvent* event)
{
    if (isInOutputPanel(watched)) {
        // Taken here also at the panel's end, so it goes on to nothing else.
        passWheelOn(static_cast<QWidget*>(watched), event);
        event->accept();
        return true;
    }
    if (isValueControl(watched)) {
        auto* control = static_cast<QWidget*>(watched);
        const QWidget* focused = QApplication::focusWidget();
        if (!control->hasFocus() && !(focused && control->isAncestorOf(focused))) {
            passWheelOn(control, event);
            return true;
        }
    }
    return false;
}

void TfmMain::wheelEvent(QWheelEvent* event)
{
    // The wheel reaches the window when the control under the mouse did not scroll.
    if (!routeWheel(event))
        QMainWindow::wheelEvent(event);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && filterWheel(watched, static_cast<QWheelEvent*>(event)))
        return true;
    if (QAbstractScrollArea* area = wheelTargetOf(watched)) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            m_gridundermouse = area;
        else if (event->type() == QEvent::Wheel && routeWheel(static_cast<QWheelEvent*>(event)))
            return true;
    }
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
    // The dialog opens on its first entry: the files the load gate accepts. The MS Money
    // entry lists .ASO and .OFC files, which the gate then refuses (with a message).
    m_openDialogFilter = QStringLiteral("%1|*.ofx;*.qfx;*.qbo;*.qif|"
                                        "(MS Money, Simply Accounting)|*.OFX;*.ASO;*.OFC|%2 (*.*)|*.*")
                             .arg(m_statementsText, m_allFilesText);
}

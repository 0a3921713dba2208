#pragma once

// Context help of the main window. The window shows no tooltips: when the mouse rests on
// a control, the help panel explains the setting that control belongs to. THintHelper
// picks the explanation from the control's name by keywords; HintFilter catches the
// tooltip events of one window and reports the name of the control under the mouse.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QAbstractButton;
class QWidget;

struct THintPackage {
    QString Hint;       // the text the help panel shows
    QString ButtonURL;  // address for the panel's "Help" button; empty when there is none
};

class THintHelper {
public:
    THintHelper() = delete;

    static constexpr int kHintCount = 23;
    static constexpr int kGeneralHint = 22;
    // The language file keys of the hints: entry k is key kFirstHintKey + k.
    static constexpr quint16 kFirstHintKey = 10439;

    // The hint for a control name or setting keyword; `product` has no effect.
    static THintPackage GetHint(const QString& s, const QString& product = QString());

    // The text of one entry as it stands now (built-in or translated).
    static QString HintText(int entry);
    // Takes a translated text when the key is one of the hint keys; answers whether it was.
    // The main window's Translate forwards every key of its section here.
    static bool TranslateHint(quint16 key, const QString& value);
    // Back to the built-in English texts (tests only).
    static void resetHintsForTests();
};

// What the main window's SetHint does with its help panel: AsIs shows s as it stands and
// hides the button; otherwise s is a control name whose hint is shown, and the button is
// shown with the package's address stored as its tooltip when there is one.
void ShowHintInPanel(QLabel* laHelpHint, QAbstractButton* btHint, const QString& s, bool AsIs);

// Swallows every tooltip event of one window and its children and reports instead the
// name of the control under the mouse: the nearest widget, from the one under the mouse
// upwards, that carries an objectName (Qt's own inner parts, named "qt_...", do not
// count), so the line edit inside an editable combo box reports the combo box.
class HintFilter final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& controlName)>;

    HintFilter(QWidget* window, Handler onHint);
    ~HintFilter() override;

    // The name the filter reports for a widget.
    static QString controlName(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    Handler m_onHint;
};

// Installs a HintFilter for the window; the filter belongs to the window and goes with it.
HintFilter* installHintFilter(QWidget* window, HintFilter::Handler onHint);

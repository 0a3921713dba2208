#pragma once

// Plays a person's part in modal dialogs: each step waits until the active modal widget
// satisfies its condition, then acts on it. Steps run in order from a polling timer, which
// also fires inside the nested loops of a blocking download; it stops after a bounded
// number of polls so a test that goes wrong fails instead of hanging.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace updatetest {

class ModalScript {
public:
    using Condition = std::function<bool(QWidget*)>;
    using Action = std::function<void(QWidget*)>;

    ModalScript()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    // The next step: when the active modal widget meets the condition (any modal widget
    // when none is given), act on it.
    ModalScript& then(Action action, Condition condition = nullptr)
    {
        m_steps.push_back({std::move(condition), std::move(action)});
        return *this;
    }

    bool finished() const { return m_next == m_steps.size(); }

    template <class T>
    static T* child(QWidget* dialog, const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }

private:
    struct Step {
        Condition condition;
        Action action;
    };

    void poll()
    {
        if (++m_polls > kMaxPolls) {
            m_timer.stop();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || finished())
            return;
        Step& step = m_steps[m_next];
        if (step.condition && !step.condition(modal))
            return;
        ++m_next;
        // Acting from a queued call rather than inside the timer's slot: a timer does not
        // fire again while its slot runs, and the action may start a blocking download
        // during which the next step must still be polled.
        QPointer<QWidget> target(modal);
        QMetaObject::invokeMethod(
            modal, [target, action = step.action] { if (target) action(target); }, Qt::QueuedConnection);
    }

    static constexpr int kMaxPolls = 1000;  // ten seconds
    QTimer m_timer;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_polls = 0;
};

}  // namespace updatetest

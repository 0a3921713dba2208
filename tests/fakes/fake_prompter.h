#pragma once

#include "platform/prompter.h"

#include <QList>
#include <QString>

namespace fakes {

// Answers message boxes from a queue (OK when it runs dry) and records every question.
class FakePrompter final : public platform::Prompter {
public:
    struct Question {
        QString text;
        QString caption;
        unsigned flags = 0;
    };

    void queueAnswer(int answer) { m_answers.append(answer); }

    int messageBox(const QString& text, const QString& caption, unsigned flags) override
    {
        m_questions.append(Question{text, caption, flags});
        return m_answers.isEmpty() ? platform::kIdOk : m_answers.takeFirst();
    }

    const QList<Question>& questions() const { return m_questions; }

private:
    QList<int> m_answers;
    QList<Question> m_questions;
};

}  // namespace fakes

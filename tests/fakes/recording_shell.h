#pragma once

#include "platform/shell.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fakes {

// Records what the program asked the desktop to open, and accepts every request.
class RecordingShell final : public platform::Shell {
public:
    struct Request {
        QString target;
        QString verb;
        QStringList parameters;
    };

    bool open(const QString& target, const QString& verb, const QStringList& parameters) override
    {
        m_requests.append(Request{target, verb, parameters});
        return m_accept;
    }

    void setAccept(bool accept) { m_accept = accept; }
    const QList<Request>& requests() const { return m_requests; }

private:
    QList<Request> m_requests;
    bool m_accept = true;
};

}  // namespace fakes

/*
 * Lets a test script file dialog results ahead of time and then inspect what the code under test
 * asked for. Open and save answers sit in separate queues, so the order of queuing matters only
 * within each kind.
 */
#pragma once

#include "platform/file_dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fakes {

// Answers file dialogs from queues (cancel when a queue runs dry) and records every request.
class FakeFileDialogs final : public platform::FileDialogs {
public:
    void queueOpen(const QStringList& files) { m_openAnswers.append(files); }
    void queueSave(const QString& file) { m_saveAnswers.append(file); }

    QStringList openFiles(const platform::OpenFilesRequest& request) override
    {
        m_openRequests.append(request);
        // The request is recorded before answering, so even a cancelled dialog shows in
        // openRequests. An empty list means the dialog was cancelled.
        return m_openAnswers.isEmpty() ? QStringList() : m_openAnswers.takeFirst();
    }

    QString saveFile(const platform::SaveFileRequest& request) override
    {
        m_saveRequests.append(request);
        return m_saveAnswers.isEmpty() ? QString() : m_saveAnswers.takeFirst();
    }

    const QList<platform::OpenFilesRequest>& openRequests() const { return m_openRequests; }
    const QList<platform::SaveFileRequest>& saveRequests() const { return m_saveRequests; }

private:
    QList<QStringList> m_openAnswers;
    QList<QString> m_saveAnswers;
    QList<platform::OpenFilesRequest> m_openRequests;
    QList<platform::SaveFileRequest> m_saveRequests;
};

}  // namespace fakes

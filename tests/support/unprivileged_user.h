#pragma once

// Tests of files the user may not read or write. Root reads and writes every file whatever
// its mode, so as root these switch the process's user and group to "nobody" (65534) for
// a scope, and back at its end; for any other user the modes already apply and
// nothing is switched. Files made inside the scope belong to that user.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

#include <vector>

namespace testenv {

// The user id a child process should run under to meet the same refusals (see
// unprivilegedCommand), or -1 when the tests do not run as root.
int unprivilegedUid();

// The program and arguments that run program as the unprivileged user: through setpriv
// when the tests run as root, else unchanged.
void unprivilegedCommand(QString& program, QStringList& arguments);

class ScopedUnprivilegedUser {
public:
    ScopedUnprivilegedUser();
    ~ScopedUnprivilegedUser();
    ScopedUnprivilegedUser(const ScopedUnprivilegedUser&) = delete;
    ScopedUnprivilegedUser& operator=(const ScopedUnprivilegedUser&) = delete;

private:
    bool m_switched = false;
    gid_t m_savedGroup = 0;
    std::vector<gid_t> m_savedGroups;
};

// A temporary folder that the unprivileged user owns and may change, under the system's
// temporary folder (reachable by every user). Removal at the end makes everything in it
// writable again first, so folders a test locked do not stay behind.
class UnprivilegedFolder {
public:
    UnprivilegedFolder();
    ~UnprivilegedFolder();
    UnprivilegedFolder(const UnprivilegedFolder&) = delete;
    UnprivilegedFolder& operator=(const UnprivilegedFolder&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Gives the owner back read, write and (for folders) search permission on path and
// everything under it, so a test can read what it locked.
void unlockTree(const QString& path);

}  // namespace testenv

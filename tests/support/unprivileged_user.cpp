#include "support/unprivileged_user.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testenv {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

void unlockOne(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return;
    QFile::Permissions permissions = QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner;
    if (info.isDir())
        permissions |= QFile::ExeOwner;
    QFile::setPermissions(path, permissions);
}

}  // namespace

int unprivilegedUid()
{
    return runningAsRoot() ? static_cast<int>(kNobody) : -1;
}

void unprivilegedCommand(QString& program, QStringList& arguments)
{
    if (!runningAsRoot())
        return;
    arguments.prepend(program);
    arguments.prepend(QStringLiteral("--clear-groups"));
    arguments.prepend(QStringLiteral("--regid=%1").arg(kNoGroup));
    arguments.prepend(QStringLiteral("--reuid=%1").arg(kNobody));
    program = QStringLiteral("setpriv");
}

ScopedUnprivilegedUser::ScopedUnprivilegedUser()
{
    if (!runningAsRoot())
        return;
    m_savedGroup = ::getegid();
    const int count = ::getgroups(0, nullptr);
    m_savedGroups.resize(count > 0 ? static_cast<size_t>(count) : 0);
    if (count > 0 && ::getgroups(count, m_savedGroups.data()) != count)
        m_savedGroups.clear();
    // Groups first: once the user is switched there is no right left to change them. The
    // real ids change too, since access() and the checks built on it go by them; the saved
    // ids stay root's, which is what allows the way back.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, 0) != 0
        || ::setresuid(kNobody, kNobody, 0) != 0) {
        ADD_FAILURE() << "cannot switch to the unprivileged user";
        return;
    }
    m_switched = true;
}

ScopedUnprivilegedUser::~ScopedUnprivilegedUser()
{
    if (!m_switched)
        return;
    const bool restored = ::setresuid(0, 0, 0) == 0 && ::setresgid(m_savedGroup, m_savedGroup, m_savedGroup) == 0
        && ::setgroups(m_savedGroups.size(), m_savedGroups.data()) == 0;
    EXPECT_TRUE(restored) << "cannot switch back to root";
    // Changing the user made the process undumpable; the leak checker needs it dumpable.
    ::prctl(PR_SET_DUMPABLE, 1);
}

UnprivilegedFolder::UnprivilegedFolder() : m_dir(QStringLiteral("/tmp/brenmoor-unprivileged-XXXXXX"))
{
    if (!m_dir.isValid())
        return;
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (runningAsRoot() && ::chown(QFile::encodeName(m_dir.path()).constData(), kNobody, kNoGroup) != 0)
        ADD_FAILURE() << "cannot hand " << m_dir.path().toStdString() << " to the unprivileged user";
}

UnprivilegedFolder::~UnprivilegedFolder()
{
    if (m_dir.isValid())
        unlockTree(m_dir.path());
}

void unlockTree(const QString& path)
{
    unlockOne(path);
    if (!QFileInfo(path).isDir())
        return;
    // Parents are unlocked before their children are listed.
    QStringList pending{path};
    while (!pending.isEmpty()) {
        const QString folder = pending.takeLast();
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            const QString entry = entries.next();
            unlockOne(entry);
            if (QFileInfo(entry).isDir() && !QFileInfo(entry).isSymLink())
                pending.append(entry);
        }
    }
}

}  // namespace testenv

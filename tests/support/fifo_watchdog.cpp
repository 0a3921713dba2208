#include "support/fifo_watchdog.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testenv {

FifoWatchdog::FifoWatchdog(const QString& path, std::chrono::seconds limit)
    : m_path(QFile::encodeName(path)), m_limit(limit), m_thread([this] { watch(); })
{
}

FifoWatchdog::~FifoWatchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_scopeEnded = true;
    }
    m_ended.notify_all();
    m_thread.join();
    if (m_fired)
        ADD_FAILURE() << "still running after " << m_limit.count() << " s: an open of the FIFO "
                      << m_path.constData() << " waited, and the watchdog opened its other end";
}

namespace {

// Opens the FIFO's other end for an instant, which ends any open of it that waits. Only a
// FIFO is opened: a regular file left at the name is none of the watchdog's.
void openOtherEnd(const QByteArray& path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISFIFO(status.st_mode))
        return;
    const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

// After the limit, the other end is opened again each second, for an open that began later.
constexpr std::chrono::seconds kReopenEvery{1};

}  // namespace

void FifoWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    const auto ended = [this] { return m_scopeEnded; };
    if (m_ended.wait_for(lock, m_limit, ended))
        return;
    m_fired = true;
    do
        openOtherEnd(m_path);
    while (!m_ended.wait_for(lock, kReopenEvery, ended));
}

}  // namespace testenv

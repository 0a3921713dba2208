#pragma once

// A watchdog for a test that hands a FIFO to code which must never wait on it. An open of
// a FIFO for reading waits for a writer, and one for writing waits for a reader, that never
// come: such a test would hang until ctest's time limit. When the watchdog's scope still
// runs after its limit, it fails the test and opens the FIFO's other end itself (for
// reading and writing at once, which never waits), so that the waiting open returns and
// the test ends within seconds. Whatever else the test checks then, it has failed.
//
// It watches whatever opens the FIFO: this process or a program the test started.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testenv {

// Long enough for a program the test starts to reach the FIFO on a busy machine, short
// enough that a waiting open fails its test within seconds.
constexpr std::chrono::seconds kFifoWaitLimit{10};

class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& path, std::chrono::seconds limit = kFifoWaitLimit);
    // Fails the running test when the limit passed before the scope ended.
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

private:
    void watch();

    QByteArray m_path;
    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_scopeEnded = false;
    bool m_fired = false;
    std::thread m_thread;
};

}  // namespace testenv

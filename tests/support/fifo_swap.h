#pragma once

// Puts a FIFO in place of a file the first time the program opens it for reading or to
// rewrite it in place, through the whole-file hook: the swap that another account could make between the
// program's look at the name and its open, without a race to win. A watchdog fails the test
// when anything waits on the FIFO (support/fifo_watchdog.h).

#include "platform/scoped_override.h"
#include "platform/whole_file.h"
#include "support/fifo_watchdog.h"

#include <QFile>
#include <QString>

#include <functional>
#include <utility>

#include <sys/stat.h>

namespace testenv {

class ScopedFifoSwap {
public:
    explicit ScopedFifoSwap(QString path)
        : m_path(std::move(path)),
          m_watchdog(m_path),
          m_hook(platform::wholeFileHooks().beforeOpening, [this](const QString& opened) {
              if (opened != m_path || m_swapped)
                  return;
              m_swapped = QFile::remove(m_path) && ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
          })
    {
    }
    ScopedFifoSwap(const ScopedFifoSwap&) = delete;
    ScopedFifoSwap& operator=(const ScopedFifoSwap&) = delete;

    bool swapped() const { return m_swapped; }

private:
    QString m_path;
    FifoWatchdog m_watchdog;
    bool m_swapped = false;
    platform::ScopedOverride<std::function<void(const QString&)>> m_hook;
};

}  // namespace testenv

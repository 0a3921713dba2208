#pragma once

// Measuring a child process, for the benchmarks whose figures must be one run's alone: its
// exit status, its peak resident size (wait4's resource usage) and its time.

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace childrun {

struct ChildRun {
    int exitStatus = -1;
    long peakKilobytes = 0;
    double seconds = 0;
};

// Waits for a child started at start and measures it; an exit status of -1 when it could
// not be waited for or did not exit by itself.
inline ChildRun waitForChild(pid_t child, std::chrono::steady_clock::time_point start)
{
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (child <= 0 || ::wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

// Runs body in a child forked from this process, its result the child's exit status. Fork
// before any Qt object exists, so the child starts from nothing of the benchmark's.
template <class Body>
ChildRun runInChild(Body body)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    return waitForChild(child, start);
}

}  // namespace childrun

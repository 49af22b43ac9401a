#pragma once

#include <ctime>

/** The calling thread's own CPU time (user and system) in seconds: the time it ran, not the time
    it waited for a core, so a figure taken with it does not grow when other programs load the
    machine. Each reading is a system call, dear on some virtual machines (microseconds): read it
    around whole runs of work where the cost per sample matters. */
inline double threadCpuSeconds() noexcept
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

#pragma once

/** What the process holds in memory at one moment, in KiB. */
struct MemorySnapshot
{
    double heapKiB = 0.0;    ///< malloc's bytes in use (arena and mapped blocks)
    double rssKiB = 0.0;     ///< resident set now
    double peakRssKiB = 0.0; ///< highest resident set since the last resetPeak()
};

/** Reads the process's memory use from malloc's statistics and /proc/self/status (Linux). */
namespace MemoryProbe
{
MemorySnapshot take();

/** Lowers the kernel's peak-RSS mark to the present resident set, so that the next snapshot's
    peak belongs to what ran in between. Returns false where the kernel does not allow it. */
bool resetPeak();
} // namespace MemoryProbe

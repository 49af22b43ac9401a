/*
 * Reads the process's memory figures from glibc and from the kernel's text files under /proc/self,
 * and resets the kernel's peak mark.
 */
#include "MemoryProbe.h"

#include <fstream>
#include <malloc.h>
#include <string>

namespace
{
/** A "Name:   1234 kB" line of /proc/self/status, in KiB; 0 when absent. */
double statusKiB (const std::string& name)
{
    std::ifstream status ("/proc/self/status");
    std::string line;
    // The colon keeps a longer name with the same beginning from matching.
    while (std::getline (status, line))
        if (line.rfind (name + ":", 0) == 0)
            return std::stod (line.substr (name.size() + 1));
    return 0.0;
}
} // namespace

MemorySnapshot MemoryProbe::take()
{
    const auto info = mallinfo2();
    MemorySnapshot snapshot;
    snapshot.heapKiB = (double) (info.uordblks + info.hblkhd) / 1024.0;
    snapshot.rssKiB = statusKiB ("VmRSS");
    snapshot.peakRssKiB = statusKiB ("VmHWM");
    return snapshot;
}

bool MemoryProbe::resetPeak()
{
    std::ofstream clearRefs ("/proc/self/clear_refs");
    clearRefs << "5";
    // The write is buffered, so a refusal shows only once close() has flushed it.
    clearRefs.close();
    return clearRefs.good();
}

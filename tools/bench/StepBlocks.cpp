/*
 * Reduces the blocks of a run to one Summary. CPU times are grouped by step, each step gets its
 * steady cost, the steps after the lead-in get their peaks against it, and the median over a
 * change's repeats decides which change is the worst. The worst wall and CPU times come straight
 * from the blocks, so they are filled in even when fewer than two steps leave nothing to compare.
 */
#include "StepBlocks.h"

#include "SideBySide.h"

#include <algorithm>
#include <map>

namespace stepblocks
{
namespace
{
/** The highest ratios of one step: of its changing blocks, and of its settled ones. */
struct StepPeak
{
    double changing = 0.0, reference = 0.0, unchanged = 0.0;
};
} // namespace

Summary summarise (const std::vector<Block>& blocks, int period)
{
    Summary summary;
    std::vector<int> steps;
    std::map<int, std::vector<double>> cpuOfStep;
    for (const auto& block : blocks)
    {
        summary.worstWallUs = std::max (summary.worstWallUs, block.wallSeconds * 1.0e6);
        summary.worstCpuUs = std::max (summary.worstCpuUs, block.cpuSeconds * 1.0e6);
        // Keeps the steps in the order they ran, which gives the lead-in at the front and each
        // later step its predecessor.
        if (cpuOfStep.count (block.step) == 0)
            steps.push_back (block.step);
        cpuOfStep[block.step].push_back (block.cpuSeconds);
    }
    if (steps.size() < 2)
        return summary;

    std::map<int, double> steady;
    // Of five blocks the first two are left out and the last three count; a step with a single
    // block is its own steady cost.
    for (auto& [step, cpu] : cpuOfStep)
        steady[step] = sidebyside::median (std::vector<double> (cpu.begin() + (std::ptrdiff_t) (cpu.size() / 2), cpu.end()));

    // The lead-in (steps.front()) made no change and has no repeats to read it against.
    std::map<int, StepPeak> peaks;
    for (size_t i = 1; i < steps.size(); ++i)
    {
        const auto step = steps[i];
        const auto& cpu = cpuOfStep[step];
        auto& peak = peaks[step];
        // If the step before settled at 100 us and this one at 50 us, a changing block of 150 us
        // counts as 1.5, not 3.
        peak.reference = std::max (steady[step], steady[steps[i - 1]]);
        for (size_t b = 0; b < cpu.size(); ++b)
        {
            // The split must be the one used for steady above, or settled blocks would be read as
            // part of the change.
            if (b < cpu.size() / 2)
            {
                if (peak.reference > 0.0)
                    peak.changing = std::max (peak.changing, cpu[b] / peak.reference);
            }
            else if (steady[step] > 0.0)
            {
                peak.unchanged = std::max (peak.unchanged, cpu[b] / steady[step]);
            }
        }
    }

    // Changes are counted from the first step after the lead-in: with steps 0 to 5 and a period of
    // 3, change 1 is made by steps 1 and 4.
    const auto first = steps[1];
    // A period below 1 is taken as 1, which also keeps the remainder below from dividing by 0.
    const auto changes = std::max (1, period);
    // Starts at the count of all changed steps, an upper bound that the loop lowers to the least
    // repeated change.
    summary.repeats = (int) peaks.size();
    for (int change = 0; change < changes; ++change)
    {
        std::vector<const StepPeak*> repeats;
        for (const auto& [step, peak] : peaks)
            if ((step - first) % changes == change)
                repeats.push_back (&peak);
        if (repeats.empty())
            continue;
        summary.repeats = std::min (summary.repeats, (int) repeats.size());

        // The repeat whose dearest block is the median one; with an even count, the dearer middle.
        std::sort (repeats.begin(), repeats.end(), [] (auto* a, auto* b) { return a->changing < b->changing; });
        const auto* middle = repeats[repeats.size() / 2];
        if (middle->changing > summary.worstRatio)
        {
            summary.worstRatio = middle->changing;
            summary.steadyCpuUs = middle->reference * 1.0e6;
            summary.worstStep = first + change;
        }
        // Sorted anew because the median repeat for the floor need not be the one for the change.
        std::sort (repeats.begin(), repeats.end(), [] (auto* a, auto* b) { return a->unchanged < b->unchanged; });
        summary.unchangedRatio = std::max (summary.unchangedRatio, repeats[repeats.size() / 2]->unchanged);
    }
    return summary;
}
} // namespace stepblocks

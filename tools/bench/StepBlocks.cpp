#include "StepBlocks.h"

#include "SideBySide.h"

#include <algorithm>
#include <map>

namespace stepblocks
{
Summary summarise (const std::vector<Block>& blocks)
{
    std::vector<int> steps;
    std::map<int, std::vector<double>> cpuOfStep;
    for (const auto& block : blocks)
    {
        if (cpuOfStep.count (block.step) == 0)
            steps.push_back (block.step);
        cpuOfStep[block.step].push_back (block.cpuSeconds);
    }

    std::map<int, double> steady, reference;
    for (auto& [step, cpu] : cpuOfStep)
        steady[step] = sidebyside::median (std::vector<double> (cpu.begin() + (std::ptrdiff_t) (cpu.size() / 2), cpu.end()));
    for (size_t i = 0; i < steps.size(); ++i)
        reference[steps[i]] = std::max (steady[steps[i]], i > 0 ? steady[steps[i - 1]] : 0.0);

    Summary summary;
    std::map<int, size_t> blocksSeen;
    for (const auto& block : blocks)
    {
        summary.worstWallUs = std::max (summary.worstWallUs, block.wallSeconds * 1.0e6);
        summary.worstCpuUs = std::max (summary.worstCpuUs, block.cpuSeconds * 1.0e6);

        const auto index = blocksSeen[block.step]++;
        const auto changing = block.step != steps.front() && index < cpuOfStep[block.step].size() / 2;
        if (! changing)
        {
            if (steady[block.step] > 0.0)
                summary.unchangedRatio = std::max (summary.unchangedRatio, block.cpuSeconds / steady[block.step]);
            continue;
        }
        const auto steadyCpu = reference[block.step];
        if (steadyCpu > 0.0 && block.cpuSeconds / steadyCpu > summary.worstRatio)
        {
            summary.worstRatio = block.cpuSeconds / steadyCpu;
            summary.steadyCpuUs = steadyCpu * 1.0e6;
            summary.worstStep = block.step;
        }
    }
    return summary;
}
} // namespace stepblocks

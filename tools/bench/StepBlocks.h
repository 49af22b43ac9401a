#pragma once

#include <vector>

/** The blocks of a run in which the plug-in is changed step by step (racks rebuilt, the filter
    type switched, states loaded) while audio runs: each block's wall time and the audio thread's
    own CPU time, and how far the dearest block rose above the steady cost of the states around
    it. */
namespace stepblocks
{
struct Block
{
    int step = 0;             ///< the change the block followed (steps count up from any start)
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
};

struct Summary
{
    double worstWallUs = 0.0;
    double worstCpuUs = 0.0;
    double worstRatio = 0.0;  ///< highest block CPU time over its steady reference
    double steadyCpuUs = 0.0; ///< the steady reference of the block with the highest ratio
    int worstStep = 0;        ///< the step of that block
};

/** A step's steady block: the median CPU time of the latter half of its blocks, when the change
    has settled. A block's reference is the larger steady block of its own step and the step before,
    since a change hands over from the one state to the other. Blocks are in the order they ran. */
Summary summarise (const std::vector<Block>& blocks);
} // namespace stepblocks

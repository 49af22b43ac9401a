#pragma once

#include <vector>

/** The blocks of a run in which the plug-in is changed step by step (racks rebuilt, the filter
    type switched, states loaded) while audio runs: each block's wall time and the audio thread's
    own CPU time, how far the dearest block of a change rose above the steady cost of the states
    around it, and how far blocks rose where nothing changed, which is the machine's own floor. */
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
    double worstRatio = 0.0;       ///< highest CPU time of a block while changing over its steady reference
    double steadyCpuUs = 0.0;      ///< the steady reference of the block with the highest ratio
    int worstStep = 0;             ///< the step of that block
    double unchangedRatio = 0.0;   ///< highest CPU time of a block where nothing changed over its step's steady block
};

/** A run starts with a lead-in step before any change. A step's steady block is the median CPU
    time of the latter half of its blocks, when the change has settled; its first half is where it
    changes. A changing block's reference is the larger steady block of its own step and the step
    before, since a change hands over from the one state to the other; the lead-in's blocks and
    every step's latter half are set against their own step's steady block alone. Blocks are in
    the order they ran. */
Summary summarise (const std::vector<Block>& blocks);
} // namespace stepblocks

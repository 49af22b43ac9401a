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
    double worstRatio = 0.0;       ///< the change whose dearest block rose highest over its steady reference
    double steadyCpuUs = 0.0;      ///< the steady reference of that change's median repeat
    int worstStep = 0;             ///< the first step that made that change
    int repeats = 0;               ///< how many times each change was made, at least
    double unchangedRatio = 0.0;   ///< how far blocks rose over their step's steady block where nothing changed
};

/** A run starts with a lead-in step before any change. A step's steady block is the median CPU
    time of the latter half of its blocks, when the change has settled; its first half is where it
    changes. A changing block's reference is the larger steady block of its own step and the step
    before, since a change hands over from the one state to the other; every step's latter half is
    set against its own step's steady block alone.
    The changes come round every `period` steps (steps s and s + period make the same change), and
    each change is read as the median over its repeats of each repeat's dearest block, and the
    floor likewise: a real cost comes back with every repeat, the machine's interference (a
    virtual machine's host taking the core for a while) lands on one repeat and not the next.
    The worst wall and CPU times are the single worst blocks of the whole run, the lead-in's
    included. Blocks are in the order they ran. */
Summary summarise (const std::vector<Block>& blocks, int period = 1);
} // namespace stepblocks

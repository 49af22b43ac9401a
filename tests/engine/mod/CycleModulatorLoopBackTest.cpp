#include "ModEngineRig.h"

#include <gtest/gtest.h>

// Only the step and gate sequencers restart when the host moves back; the shaper and the 2D LFO
// keep running as if nothing happened (a synced one follows the host position anyway).
TEST (CycleModulators, KeepRunningThroughALoopBack)
{
    for (const ModId id : { 28, 32 })
    {
        modenginetest::ModEngineRig plain (id), jumped (id);
        for (auto* rig : { &plain, &jumped })
        {
            rig->watch (id);
            rig->run (3000);
        }

        jumped.rack.loopBackToStart();
        plain.run (3000);
        jumped.run (3000);
        EXPECT_EQ (plain.output(), jumped.output()) << "ModId " << id;
    }
}

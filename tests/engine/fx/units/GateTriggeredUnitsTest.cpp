// The units that start something when a control-sequencer gate opens (the tape stop, the
// repeat and reverse loops, the trigger envelope) start nothing when one closes: a closing
// gate carries the sample of its step boundary as an opening does.
#include "engine/fx/units/TimeFxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocks = 60;

/** Runs a 440 Hz sine through a unit on track 1 while its gate opens in block 0, closes in
    block 10 with the given entry, opens again in block 13 and closes for good in block 40. */
std::vector<float> runGated (FxId id, const std::function<int& (FxDataHandler&)>& track, ctrlseq::TrackGate closing)
{
    fxracktest::UnitHarness h (id, rate);
    auto& seq = h.models.seq;
    seq.power = true;
    seq.clockRateHz = 0.5f;
    seq.blockLengths[0] = 1;
    track (h.models.fx) = 1;

    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        ctrlseq::TrackGate gate { b >= 13 && b < 40 ? b > 13 : b < 10, -1 };
        if (b == 0 || b == 13)
            gate = { true, 0 };
        else if (b == 10 || b == 40)
            gate = closing;
        seq.trackGates[0] = gate;

        const auto block = timefxtest::run (h, blockSize, blockSize, [b] (int i)
                                            { return 0.5f * std::sin (0.0575958f * (float) (b * blockSize + i)); });
        out.insert (out.end(), block.begin(), block.end());
    }
    return out;
}
} // namespace

TEST (GateTriggeredUnits, AClosingGateStartsNothingWhereverItsSampleFalls)
{
    struct Case
    {
        const char* name;
        FxId id;
        std::function<int& (FxDataHandler&)> track;
    };
    const Case cases[] = {
        { "tape stop", 38, [] (FxDataHandler& fx) -> int& { return fx.tapeStop.ctrlSeqTrack; } },
        { "reverse", 39, [] (FxDataHandler& fx) -> int& { return fx.reverse.ctrlSeqTrack; } },
        { "repeat", 40, [] (FxDataHandler& fx) -> int& { return fx.rpt.ctrlSeqTrack; } },
        { "trigger envelope", 41, [] (FxDataHandler& fx) -> int& { return fx.envTrig.ctrlSeqTrack; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto atBlockStart = runGated (c.id, c.track, { false, -1 });
        for (const auto offset : { 0, 100, blockSize - 2 })
        {
            SCOPED_TRACE (offset);
            const auto inBlock = runGated (c.id, c.track, { false, offset });
            ASSERT_EQ (inBlock.size(), atBlockStart.size());
            const auto difference = std::mismatch (inBlock.begin(), inBlock.end(), atBlockStart.begin()).first;
            EXPECT_TRUE (difference == inBlock.end()) << "the outputs part at sample " << (difference - inBlock.begin());
        }
    }
}

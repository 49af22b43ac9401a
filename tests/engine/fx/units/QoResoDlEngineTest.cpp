#include "engine/fx/units/DelayTestSupport.h"
#include "engine/fx/units/QoResoDlEngine.h"
#include "support/RingFrequency.h"

#include <gtest/gtest.h>

namespace
{
using delaytest::DelayHarness;

constexpr FxId resonatorDelay = 3;
constexpr FxId simpleDelay = 1;
} // namespace

/** A resonator delay of 30 ms with its resonator at a note, open, the ring's gains settled. */
struct ResoHarness : DelayHarness
{
    ResoHarness (float note, float fine, float decay) : DelayHarness (resonatorDelay)
    {
        auto& r = models.fx.resoDl;
        r.resoNote.value = note;
        r.resoFine.value = fine;
        r.resoDecay.value = decay;
        r.resoColor.value = 1.0f;
        record.time.value = 0.0f;
        // The resonator's gain and damping ramp one step per block over 1 ms of blocks.
        settle();
    }
};

TEST (QoResoDlEngine, TheStringRingsAtItsNote)
{
    // Note 57 is MIDI 69, 440 Hz; fine 0 and 1 detune by half a semitone. A burst at the note
    // comes out of the 30 ms delay still ringing at it.
    struct Case
    {
        float note, fine;
        double hz;
    };
    for (const auto& c : { Case { 57.0f, 0.5f, 440.0 }, Case { 45.0f, 0.5f, 220.0 }, Case { 57.0f, 1.0f, 440.0 * std::pow (2.0, 0.5 / 12.0) },
                           Case { 57.0f, 0.0f, 440.0 * std::pow (2.0, -0.5 / 12.0) } })
    {
        SCOPED_TRACE (testing::Message() << "note " << c.note << ", fine " << c.fine);
        ResoHarness h (c.note, c.fine, 1.0f);
        const auto f = c.hz / delaytest::rate;
        const auto period = (int) std::lround (1.0 / f);
        const auto burst = ringtest::hannBurst (f, 16, 0.5f);
        fxracktest::StereoSignal signal ((int) burst.size() + 2000 + 24 * period);
        std::copy (burst.begin(), burst.end(), signal.left.begin());
        const auto out = h.render (signal).left;

        const auto from = (int) burst.size() + 2000;
        EXPECT_NEAR (ringtest::cents (ringtest::ringFrequency (out.data(), from, (int) out.size(), f), f), 0.0, 2.0);
    }
}

TEST (QoResoDlEngine, DecayZeroPassesTheInputOnceAndDecayOneRings)
{
    // Decay 0 leaves no loop gain: the input passes the resonator once. Decay 1 s: the pulses
    // lose 60 dB a second, 30 dB between 0.1 s and 0.6 s, and the loop's 50 Hz DC blocker its
    // own share at the note on each of the 220 passes.
    ResoHarness ringing (57.0f, 0.5f, 1.0f), dead (57.0f, 0.5f, 0.0f);
    const auto rings = ringing.impulse (48000).left, once = dead.impulse (48000).left;

    const auto early = fxracktest::peak (rings, 4800, 5800), late = fxracktest::peak (rings, 28800, 29800);
    const auto blocker = 220.0 * 20.0 * std::log10 (delaytest::firstOrderGain (440.0, 50.0, true));
    EXPECT_NEAR (20.0 * std::log10 (late / early), -30.0 + blocker, 1.5);
    EXPECT_GT (fxracktest::peak (once, 1400, 1700), 0.5f);
    EXPECT_LT (fxracktest::peak (once, 1700, 48000), 0.01f);
}

TEST (QoResoDlEngine, WithTheResonatorOffItIsTheSimpleDelay)
{
    auto render = [] (FxId id)
    {
        DelayHarness h (id);
        h.models.fx.resoDl.resoOn = false;
        h.record.time.value = 0.2f;
        h.record.feedback.value = 0.7f;
        h.record.lrOffset.value = 0.8f;
        h.unit->reset();
        auto signal = delaytest::sines (30000, 330.0, 0.5f);
        signal.right[100] += 1.0f;
        h.run (signal);
        return signal;
    };

    const auto reso = render (resonatorDelay), simple = render (simpleDelay);
    EXPECT_EQ (reso.left, simple.left);
    EXPECT_EQ (reso.right, simple.right);
}

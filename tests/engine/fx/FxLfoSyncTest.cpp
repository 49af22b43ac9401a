#include "engine/fx/CalcUtils.h"
#include "engine/fx/FxLfoSync.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <gtest/gtest.h>

namespace
{
/** An LFO set up at 48 kHz running a steady 2 Hz, and a host transport. */
struct SyncFixture
{
    SyncFixture()
    {
        lfo.prepare (48000.0);
        lfo.increment.setCurrentAndTargetValue (2.0f / 48000.0f);
        lfo.phase = 0.123f;
        transport.bpm = 120.0f;
        transport.ppqPosition = 10.3;
        transport.isPlaying = true;
    }

    float synced (FxLfoSync::SyncedRate request) { return FxLfoSync::syncedRateHz (lfo, transport, request); }

    QoStereoPhasor lfo;
    GateCtrlSeqData transport;
};
} // namespace

TEST (FxLfoSync, RateIsTheDivisionsPlusAThirtySecondNotePerUnitOfModulationWithinItsBounds)
{
    struct Case
    {
        int division, clockType;
        float bpm, modulation, maxHz, expectedHz;
    };
    const Case cases[] = {
        { 9, 0, 120.0f, 0.0f, 20.0f, 2.0f },              // a quarter note at 120 bpm
        { 9, 0, 120.0f, 0.5f, 20.0f, 2.0f + 0.5f * 16.0f }, // 1/32 notes at 120 bpm run at 16 Hz
        { 9, 0, 120.0f, -0.9f, 20.0f, 0.001f },           // never below 0.001 Hz
        { 13, 0, 120.0f, 0.0f, 20.0f, 20.0f },            // 1/64 at 120 bpm is 32 Hz: held at 20
        { 13, 0, 120.0f, 0.0f, 40.0f, 32.0f },            // ... but not by the phaser's 40 Hz
        { 9, 0, 5.0f, 0.0f, 20.0f, 10.0f / 60.0f },       // tempo floored at 10 bpm
        { 9, -3, 120.0f, 0.0f, 20.0f, 2.0f },             // a negative clock type is straight
        { 9, 1, 120.0f, 0.0f, 20.0f, CalcUtils::getSyncedRateHz (9, 1, 120.0f) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "division " << c.division << ", clock " << c.clockType << ", " << c.bpm
                                         << " bpm, modulation " << c.modulation);
        SyncFixture f;
        f.transport.bpm = c.bpm;
        EXPECT_NEAR (f.synced ({ c.division, c.clockType, c.modulation, false, c.maxHz }), c.expectedHz, 1.0e-4f);
        EXPECT_FLOAT_EQ (f.lfo.bpm, std::max (c.bpm, 10.0f));
        EXPECT_FLOAT_EQ (f.lfo.samplesPerBeat, 48000.0f * 60.0f / std::max (c.bpm, 10.0f));
    }
}

TEST (FxLfoSync, DivisionControlsAreHeldToTheirLists)
{
    // The flanger family's control names divisions 0..13; the tremolo-pan's names nine, "4/1"
    // (5) to "1/64" (13).
    const std::pair<float, int> flanger[] = { { -3.0f, 0 }, { 0.0f, 0 }, { 9.7f, 9 }, { 13.0f, 13 }, { 14.0f, 13 }, { 1.0e9f, 13 } };
    for (const auto& [value, division] : flanger)
        EXPECT_EQ (FxLfoSync::flangerDivision (value), division) << value;

    const std::pair<float, int> trePan[] = { { -1.0f, 5 }, { 0.0f, 5 }, { 4.0f, 9 }, { 8.0f, 13 }, { 12.0f, 13 } };
    for (const auto& [value, division] : trePan)
        EXPECT_EQ (FxLfoSync::trePanDivision (value), division) << value;
}

TEST (FxLfoSync, PhaseFollowsTheHostOnlyFromTheSecondSyncedBlockWhilePlayingUnmodulated)
{
    // The aligned phase is the one the present increment reaches over the song so far:
    // 10.3 beats of 24000 samples at 2 Hz / 48 kHz is 10.3 cycles.
    struct Case
    {
        bool syncedBefore, playing, modulated, aligns;
    };
    const Case cases[] = {
        { true, true, false, true },
        { false, true, false, false }, // the first synced block keeps the free-running phase
        { true, false, false, false },
        { true, true, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "synced before " << c.syncedBefore << ", playing " << c.playing << ", modulated "
                                         << c.modulated);
        SyncFixture f;
        FxLfoSync::rememberSync (f.lfo, c.syncedBefore);
        f.transport.isPlaying = c.playing;
        f.synced ({ 9, 0, 0.0f, c.modulated, 20.0f });
        EXPECT_NEAR (f.lfo.phase, c.aligns ? 0.3f : 0.123f, 1.0e-4f);
    }

    // A negative host position (a pre-roll) counts by its magnitude.
    SyncFixture f;
    FxLfoSync::rememberSync (f.lfo, true);
    f.transport.ppqPosition = -2.25;
    f.synced ({ 9, 0, 0.0f, false, 20.0f });
    EXPECT_NEAR (f.lfo.phase, 0.25f, 1.0e-4f);
}

#include "safety/FxUnitSubject.h"

#include "dsp/reverb/DattoroDiffuser.h"
#include "dsp/reverb/DattoroTank.h"

// The plate reverb core and the three reverb units: each unit's record moved over the sweep as
// its controls move.

namespace
{
using namespace qosubject;

/** The plate as its units run it: diffuser then tank on the same block, pre-delay, decay,
    damping and tank modulation moved between blocks (the pre-delay ramping per sample). */
class PlateCoreSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        const juce::dsp::ProcessSpec spec { rate, (juce::uint32) maxBlock, 2 };
        diffuser.prepare (spec);
        tank.prepare (spec);
    }

    void automate (float p) noexcept override
    {
        diffuser.preDelaySmoother.setTargetValue (0.5f * p * diffuser.sampleRateF);
        tank.decaySmoother.setTargetValue (0.11f + 0.8895f * p);
        tank.dampingSmoother.setTargetValue (sweep (p, 0.5f));
        tank.rateSmoother.setTargetValue (0.05f + 5.0f * p);
        tank.depthSmoother.setTargetValue (sweep (p, 0.3f));
    }

    void jumpTransport (double) noexcept override
    {
        diffuser.reset();
        tank.reset();
    }

    void process (juce::dsp::AudioBlock<float> block) noexcept override
    {
        const juce::dsp::ProcessContextReplacing<float> context (block);
        diffuser.process (context);
        tank.process (context);
    }

private:
    DattoroDiffuser diffuser;
    DattoroTank tank;
};

/** The letters every reverb shares. */
void moveShared (ReverbData& record, float p) noexcept
{
    switchUnit (record, p);
    modulate (record.preDelay, sweep (p, 0.1f), 1, 0.3f - p);
    modulate (record.hiDamp, sweep (p, 0.4f), 2, 0.2f);
    record.outGain.value = sweep (p, 0.7f);
    modulate (record.hpCutoff, p, 3, 0.1f);
    modulate (record.lpCutoff, 1.0f - p, 4, -0.2f);
    modulate (record.mix, sweep (p, 0.5f), 5, 0.3f);
    modulate (record.decay, sweep (p, 0.2f), 6, 0.4f - p);
    // Ducking on over the middle of the sweep, off at both ends.
    record.duckSens = p > 0.2f && p < 0.7f ? p : 0.0f;
    record.duckRelease = 1.0f - p;
}

void movePlate (FxDataHandler& fx, float p) noexcept { moveShared (fx.reverb, p); }

void moveModVerb (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.modVerb;
    moveShared (record, p);
    // "Input", then "Tail", then out of range.
    record.modMode = p < 0.4f ? 0 : (p < 0.9f ? 1 : 2);
    modulate (record.modRate, sweep (p, 0.6f), 7, 0.3f);
    modulate (record.modDepth, sweep (p, 0.3f), 8, 0.5f - p);
}

void moveTremVerb (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.tremVerb;
    moveShared (record, p);
    // "Pre", then "Post", then out of range; free below the middle, synced above.
    record.tremMode = p < 0.4f ? 0 : (p < 0.9f ? 1 : 2);
    record.syncOn = p >= 0.5f;
    record.clockType = (int) (p * 3.0f);
    record.syncDivision.value = -2.0f + 12.0f * p;
    modulate (record.tremRate, sweep (p, 0.4f), 9, p < 0.7f ? 0.0f : 0.3f);
    modulate (record.tremDepth, sweep (p, 0.8f), 10, 0.2f);
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& reverbSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "DattoroDiffuser + DattoroTank", [] { return std::unique_ptr<AudioSubject> (std::make_unique<PlateCoreSubject>()); } },
        { "QoReverbEngine",   makeUnit<31, movePlate> },
        { "QoModVerbEngine",  makeUnit<32, moveModVerb> },
        { "QoTremVerbEngine", makeUnit<33, moveTremVerb> },
    };
    return rows;
}
} // namespace qosubject

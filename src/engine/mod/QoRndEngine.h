#pragma once

#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModPhaseClock.h"
#include "engine/mod/QoModSmoother.h"

struct RndData;

/** The random modulator "RND" (ModId 8..11): a sample-and-hold clocked like the LFO. Each time
    its phase ramp wraps it draws a new value, at most once per 512 samples, which the output
    holds or, in "Lin" mode, glides to over one cycle; then it is centred ("Bi"), smoothed and
    scaled by its level, and written into channel ModId. Each unit draws from its own randomly
    seeded generator. */
class QoRndEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoRndEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Phase 0, glide and ramps at their targets; the held value stays. [audio thread] */
    void reset() override;

    /** The running phase and the last output, for the panel. [audio thread] */
    void updateDispSig() override;

    /** Sets the unmodulated rate, then synced: the phase the host position reaches; free: with
        force only, as if the clock had run since position 0. [audio thread] */
    void syncToHost (float ppqPosition, bool force) override;

    /** Samples after a draw before the next one can happen. */
    static constexpr int drawGuardSamples = 512;

private:
    const RndData& record() const noexcept;
    int drawPosition (float phaseAfterBlock, int n) const noexcept;
    void writeHeld (float* samples, int count, bool linear) noexcept;
    void draw() noexcept;

    Ramp glide;
    float previousPhase = 0.0f;
    float heldValue = 0.0f;
    int drawGuard = 0;
    float dispPhase = 0.0f;
    float dispValue = 0.0f;
    QoModPhaseClock clock;
    QoModSmoother smoother;
    juce::Random random;
};

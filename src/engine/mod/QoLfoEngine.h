#pragma once

#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModPhaseClock.h"
#include "engine/mod/QoModSmoother.h"

struct LfoData;

/** The LFO (ModId 0..7): a free or tempo-synced phase ramp shaped into one of eight waveforms,
    optionally squared ("Exp"), saturated ("Sat"), offset, smoothed and centred ("Bi"), scaled by
    its level and written into channel ModId. While synced, unmodulated and the host plays, its
    phase is a function of the host position; a free LFO is aligned once, when first run. */
class QoLfoEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoLfoEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Phase 0, smoothing cleared, ramps at their targets. [audio thread] */
    void reset() override;

    /** The running phase and the block's first output sample, for the panel. [audio thread] */
    void updateDispSig() override;

    /** Synced: the phase the host position reaches; free: aligned only on the first call or
        with force, as if the LFO had run since position 0 plus 0.05 beats. The first call (or
        force) also sets the unmodulated rate. [audio thread] */
    void syncToHost (float ppqPosition, bool force) override;

private:
    const LfoData& record() const noexcept;
    void shape (float* samples, int n, const LfoData& settings, float offset) noexcept;

    float dispValue = 0.0f;
    QoModSmoother smoother;
    QoModPhaseClock clock;
    juce::dsp::LookupTableTransform<float> saturation;
};

#pragma once

#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModPhaseClock.h"
#include "engine/mod/QoModSmoother.h"
#include "model/mod/ShaperData.h"

/** The drawable-curve LFO ("SHAPER", ModId 28..31). A phase ramp runs at a free or tempo-synced
    rate and every phase is mapped through the unit's breakpoint shape: points (x, y) joined by
    segments that each bend by the curve value of the point they leave. Smoothing, centring,
    the output level, clipping and the control-sequencer gate follow. Writes channel ModId and
    hands its playback position to the editor.

    The shape arrives as the finished copy ShaperData publishes; the engine takes the newest
    one at the start of a block and plays it in place, without copying or waiting. */
class QoShaperEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoShaperEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Phase 0, smoothing cleared, ramps at their targets. [audio thread] */
    void reset() override;

    /** Hands the last phase of the last block to the position display. [audio thread] */
    void updateDispSig() override;

    /** [audio thread] */
    void syncToHost (float ppqPosition, bool force) override;

    /** Maps n phases in place through a shape of at least two points. [audio thread] */
    static void mapThroughShape (float* samples, int n, const ShaperData::PointList& points) noexcept;

private:
    ShaperData& record() noexcept;

    QoModPhaseClock clock;
    QoModSmoother smoother;
    float displayPosition = 0.0f;
};

#pragma once

#include "dsp/QoQuadratureModulator.h"

/** Single-sideband frequency shifter: moves every frequency of the block by a number of hertz
    set by a coarse and a fine control, the right channel by a ratio of it set by the spread
    control. The sideband control blends the shifted-up sideband (0) into the shifted-down one
    (1); a negative shift swaps their roles. Output is the shifted signal only, at 0.45.

    The owner writes the control targets once per block before process(); the controls step
    once per block over floor (rate × 0.0003) blocks. [audio thread, but prepare] */
class QoFreqShifter : public QoQuadratureModulator
{
public:
    /** Sets the controls' ramp lengths and their middles (no shift, right as left). */
    void reset() override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Coarse position 0..1 (0.5 none): about ±1 to ±1000 Hz. [audio thread] */
    void setCoarseTarget (float position) noexcept { coarseShift.setTargetValue (position); }

    /** Fine position 0..1 (0.5 none): whole hertz, up to ±100. [audio thread] */
    void setFineTarget (float position) noexcept { fineShift.setTargetValue (position); }

    /** Spread position 0..1: the right channel shifts by 0.7 (at 0) to 1.3 (at 1) times the left
        one, the same at 0.5. [audio thread] */
    void setSpreadTarget (float position) noexcept { lrSpread.setTargetValue (position); }

    /** Sideband blend 0..1, ramped over 0.05 s. [audio thread] */
    void setSideband (float proportion) noexcept { sidebandMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, proportion)); }

    /** The shift in hertz of the coarse and fine positions: the coarse law
        ±(1 + 1000.1 · (20^|2c − 1| − 1) / 19) through the Padé exponential, 0 at exactly 0.5,
        plus ±floor (100 · |2v − 1|), 0 at exactly 0.5. */
    static float shiftHz (float coarse, float fine) noexcept;

    /** The right channel's shift for a left shift and a spread position. */
    static float rightShiftHz (float leftHz, float spread) noexcept { return leftHz * (0.7f + 0.59999996f * spread); }

private:
    using Control = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    Control coarseShift { 0.5f }, fineShift { 0.5f }, lrSpread { 0.5f };
};

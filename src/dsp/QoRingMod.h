#pragma once

#include "dsp/QoQuadratureModulator.h"

/** Ring modulator with a sine carrier of 1 Hz to 10 kHz: keeps both sidebands, the one above
    the input at 0.5657 and the one below at 0.2828 of the input. The right carrier may run
    offset from the left one by up to ±500 Hz, never below 1 Hz.

    The owner writes the carrier position and the offset in hertz (through offsetHzFor) once
    per block before process(); both step once per block. [audio thread, but construction and
    prepare] */
class QoRingMod : public QoQuadratureModulator
{
public:
    /** Fills the carrier and offset tables. Allocates. [message thread] */
    QoRingMod();

    /** Sets the controls' ramp lengths and their reset values (carrier position 0.3, offset
        0.5 Hz). */
    void reset() override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Carrier position 0..1: 1 Hz at 0, 19.05 Hz at 0.3, 115.15 Hz at 0.5, 10001 Hz at 1.
        [audio thread] */
    void setCarrierTarget (float position) noexcept { carrierFreq.setTargetValue (position); }

    /** Offset of the right carrier in hertz. [audio thread] */
    void setOffsetTarget (float hz) noexcept { lrOffsetHz.setTargetValue (hz); }

    /** Carrier frequency of a position, from the 256-point table. [any thread] */
    float carrierHzFor (float position) const noexcept { return freqCurve.processSample (position); }

    /** Offset in hertz of an offset position, from the 128-point table: 0 between 0.495 and
        0.505 (and exactly 0 for every position between the table points 63/127 and 64/127),
        otherwise ±500 · (150^|2x − 1| − 1) / 149. [any thread] */
    float offsetHzFor (float position) const noexcept { return offsetCurve.processSample (position); }

private:
    using Control = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    Control carrierFreq { 0.3f }, lrOffsetHz { 0.5f };
    juce::dsp::LookupTableTransform<float> freqCurve, offsetCurve;
};

#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

/** Soft-clip drive stage: a rational soft clip whose input gain grows with the drive, followed by
    a normaliser that keeps a full-scale input near full scale.

    Owners call setDrive() before each process() call. Prepared, the stage ramps a drive change
    over floor(rate × 0.0005) chunks of at most 64 samples; unprepared (as the filter engines use
    it, since they ramp the drive themselves) a change applies at once. Works on one or two
    channels in place; a block of any other channel count is left unchanged.
    All operations are [audio thread] except prepare. */
class QoOverDrive : public juce::dsp::ProcessorBase
{
public:
    QoOverDrive() = default;

    /** Sets the drive ramp length from the rate and snaps it to its target. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the drive ramp to its target; the curve follows at the next setDrive(). */
    void reset() override;

    /** Drive 0 (lightest) to 1. Sets the ramp's target to 0.7 × drive; the curve is recomputed at
        once unless a ramp is running, in which case process() recomputes it as the ramp moves. */
    void setDrive (float drive) noexcept;

    float getCurveGain() const noexcept { return curveGain; }
    float getNormaliser() const noexcept { return normaliser; }

    /** The rational soft clip: v·(27 + v²) / (27 + 9·v²) inside ±3, ±1 beyond. */
    static float softClip (float v) noexcept
    {
        // Held to ±3, where the curve is exactly ±1.
        const auto held = std::min (std::max (v, -3.0f), 3.0f);
        const auto held2 = held * held;
        return held * (27.0f + held2) / (27.0f + 9.0f * held2);
    }

private:
    void updateCurve (float smoothedDrive) noexcept;
    void shape (juce::dsp::AudioBlock<float> block) const noexcept;

    static constexpr size_t rampChunk = 64;
    static constexpr float driveScale = 0.7f;
    static constexpr double rampSeconds = 0.0005;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> drive { 0.0f };
    float curveGain = 0.3256004f;  // the curve of drive 0
    float normaliser = 3.156514f;
};

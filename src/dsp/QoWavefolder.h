#pragma once

#include "dsp/QoOversampledStage.h"

#include <array>

/** A three-fold wave folder at twice the host rate. With g the channel's fold gain (gliding over
    floor(max (rate, 8000) × 0.05) steps, one step per group of four oversampled samples),
    v = −0.9671 · g · x passes three times through v ← 4 · v · (|v| − 1), which folds [−1, 1]
    onto itself.

    The passes stay bounded only while |v| ≤ 1.25 (a fixed point; beyond it they grow without
    limit), so v is held to ±1.25 before them: the output never exceeds 1.25 in magnitude. */
class QoWavefolder : public QoOversampledStage
{
public:
    QoWavefolder();

    /** Sets the target of both channels' fold glides. [audio thread] */
    void setFold (float foldGain) noexcept;

    /** The glided fold gain of a channel (0 or 1). [audio thread] */
    float getFold (size_t channel) const noexcept { return folds[channel].getCurrentValue(); }

    /** The three passes on one sample at fold gain g. [any thread] */
    static float fold (float x, float g) noexcept;

    /** x^1.3 on [0, 1], 128 points, read with linear interpolation; owners map their drive
        control through it. */
    juce::dsp::LookupTableTransform<float> foldTable;

protected:
    void prepareStage (const juce::dsp::ProcessSpec& spec) override;
    void resetStage() noexcept override;
    void shape (juce::dsp::AudioBlock<float> oversampled) noexcept override;

private:
    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, maxChannels> folds;
};

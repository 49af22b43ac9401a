#pragma once

#include "dsp/QoOversampledStage.h"
#include "dsp/filters/QoTptOnePole.h"

#include <array>

/** Three overdrive/distortion characters at twice the host rate, each with a per-channel drive d
    (0..1) that glides over floor(rate × 0.003) steps, one step per group of four oversampled
    samples. The owner writes `mode` and calls setDrive() before each process():
    0 "OverDrive": sin (w·x) / sin (min (w, π/2)) with w = π (0.01 + 0.69 d), folding back past
      w = π/2;
    1 "Distortion": a high-passed (720.484 Hz) copy hard-driven into a soft clip, added to the
      unfiltered signal, held to ±1.4, scaled by 0.25 and low-passed (723.431 Hz);
    2 "Saturation": a soft knee from |x| = 1 − d towards (2 − d) / 2, reached at |x| = 1.
    Any other mode only resamples.

    Both filters run on the oversampled signal and are prepared at that rate, twice the host's. */
class QoOdDist : public QoOversampledStage
{
public:
    int mode = 0;

    /** Sets the target of both channels' drive glides. [audio thread] */
    void setDrive (float drive) noexcept;

    /** The glided drive of a channel (0 or 1). [audio thread] */
    float getDrive (size_t channel) const noexcept { return drives[channel].getCurrentValue(); }

    /** Mode 0 and mode 2 on one sample at drive d. [any thread] */
    static float sineShape (float x, float d) noexcept;
    static float softKnee (float x, float d) noexcept;

protected:
    void prepareStage (const juce::dsp::ProcessSpec& spec) override;
    void resetStage() noexcept override;
    void shape (juce::dsp::AudioBlock<float> oversampled) noexcept override;

private:
    float distortSample (int channel, float x, float a) noexcept;
    void distort (juce::dsp::AudioBlock<float> oversampled) noexcept;

    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, maxChannels> drives;
    QoTptOnePole<float> preFilter, postFilter;
};

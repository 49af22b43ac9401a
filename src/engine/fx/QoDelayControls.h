#pragma once

#include "dsp/filters/QoTptOnePole.h"
#include "model/fx/records/DelayRecords.h"

#include <juce_dsp/juce_dsp.h>

/** The control laws every delay unit shares: the delay time (free or tempo-synced), the L-R
    offset, the tempo's longest delay and the cutoffs of the filters in the loop. */
namespace qoDelayControls
{
/** Longest delay the tempo allows, in seconds: nine beats, at least 1.5 s (4.5 s at 120 bpm,
    54 s at 10 bpm). `bpmInverse` is 1 / max (bpm, 10). */
inline float maxDelaySecondsFor (float bpmInverse) noexcept { return std::max (540.0f * bpmInverse, 1.5f); }

/** A delay ring holds 128 samples beyond its longest delay, plus the sample it reads. */
inline constexpr int ringExtraSamples = 129;

/** Total size of a delay ring for delays of up to maxSeconds at the rate: at least 2048
    samples, plus the extra samples. */
inline int ringSizeFor (double maxSeconds, double sampleRate) noexcept
{
    return (int) std::lround (std::max (maxSeconds * sampleRate, 2048.0)) + ringExtraSamples;
}

/** Left delay time in seconds, before any clamp: the synced note (index trunc (j) held to 0..7,
    1/128 up to 1/1, times 0.666667 for a triplet and 1.5 for a dotted clock) at the tempo, or
    the free knob law e^(3.506558 (k − 1)) through the Padé exponential (30.13 ms to 1 s); plus
    half the modulation of the control in use. */
float leftSecondsFor (const DelayDataBase& d, float freeKnob, float bpmInverse, float modulation) noexcept;

/** Ratio of the right time to the left from the L-R offset: exactly 1 at 0.5 with no
    modulation; otherwise 0.67 + 0.66333336 · min (offset + modulation, 1), or 0.67 below 1e-8. */
float offsetRatioFor (float offset, float modulation) noexcept;

/** The modulated delays' LFO rate for a position x (held to 0.00001..1): 0.05 + 19.95 ·
    (300^x − 1) / 299 Hz, 0.05 to 20 Hz. */
float lfoRateHzFor (float position) noexcept;

/** The modulated delays' feedback for a position (plus modulation): 1.2 · min (x, 1), or
    0.000012 below 0.00001. */
inline float lfoDelayFeedbackFor (float x) noexcept { return x < 0.00001f ? 0.000012f : 1.2f * std::min (x, 1.0f); }

/** Left time of the modulated delays in seconds: the shared time law with the free knob held
    to 1e-8..1, then held to 30 ms..1 s (also when synced). */
float lfoDelayLeftSecondsFor (const DelayDataBase& d, float bpmInverse, float modulation) noexcept;

/** Input level: 66 x − 60 dB for the position plus modulation held to 0.000001..1 (−60 to +6 dB),
    as a linear gain. */
float inputGainFor (float position) noexcept;

/** The cutoff of one loop filter: its position (plus modulation, held to 0.00001..0.999999)
    ramps one step per block over 1 ms worth of blocks, and the filter gets the cutoff
    lowHz · (highHz / lowHz)^p (held below Nyquist) whenever the ramp moved or a refresh is
    asked for. */
class LoopCutoff
{
public:
    LoopCutoff (float lowHzToUse, float highHzToUse) noexcept : lowHz (lowHzToUse), highHz (highHzToUse) {}

    /** Ramp length in steps (blocks); the ramp stands still at its target. [message thread] */
    void prepare (int steps) noexcept;

    /** Ends a ramp in progress. [audio thread] */
    void snap() noexcept { position.setCurrentAndTargetValue (position.getTargetValue()); }

    /** One block's step towards the position; redesigns the filter when needed. [audio thread] */
    void update (float target, bool refresh, double sampleRate, QoTptOnePole<float>& filter) noexcept;

private:
    const float lowHz, highHz;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> position;
};

inline constexpr float highPassLowHz = 20.0f, highPassHighHz = 1500.0f;
inline constexpr float lowPassLowHz = 200.0f, lowPassHighHz = 20000.0f;
} // namespace qoDelayControls

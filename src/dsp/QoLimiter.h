#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** A level detector's one-pole time constant and the per-sample coefficient derived from it. */
class EnvDetectorForLimiter
{
public:
    virtual ~EnvDetectorForLimiter() = default;

    /** Time constant in seconds; recomputes the coefficient. [audio thread] */
    void setTc (float seconds) noexcept;

    /** Sample rate in Hz; recomputes the coefficient. [message thread] */
    void setSampleRate (float rate) noexcept;

    float getCoef() const noexcept { return coef; }

    /** Derives the coefficient from the time constant and the sample rate. */
    virtual void setCoef() noexcept = 0;

protected:
    float sampleRate = 1000.0f;
    float timeConstant = 0.001f;
    float coef = 0.01f;
};

/** A look-ahead peak limiter. The signal waits in a delay of L samples while a peak-hold
    detector (the largest sample of the last L + 1, so every peak is held until it has left the
    delay) drives an envelope with a fast attack and an adjustable release; the gain
    threshold / envelope is therefore already down when a peak leaves the delay. With an attack
    time constant of L samples the envelope has covered 99 % of a jump by then, so the output
    stays within about 1 % of the threshold. The latency is L.

    The envelope is kept as its excess over the threshold, so that after a release it settles
    on the threshold itself (gain exactly 1) instead of stalling a few float steps above it. */
class QoLimiter : public juce::dsp::ProcessorBase
{
public:
    /** The detector of the limiter: coefficient 0.01^(1 / (time constant × sample rate)), the
        per-sample factor that leaves 1 % of a step after one time constant; 0.009 where that is
        not finite. */
    class FastEnvelope : public EnvDetectorForLimiter
    {
    public:
        FastEnvelope (float seconds, float initialCoef) noexcept;
        void setCoef() noexcept override;
    };

    /** The delay's length: look-ahead up to maxLookAhead samples. */
    static constexpr int delaySize = 1024;
    static constexpr int maxLookAhead = delaySize - 1;

    /** Gives both detectors the spec's rate, sizes the delay for the spec's channels and the
        scratch for its maximum block, then resets. Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Limits channels 0 and 1 of the block in place, delayed by the look-ahead; longer blocks
        than prepared for run in pieces. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the delay and the peak hold and starts the envelope at the threshold, once after
        each prepare or process: a second call in a row changes nothing. [audio thread] */
    void reset() override;

    /** Linear ceiling. [audio thread] */
    void setThreshold (float linearThreshold) noexcept { threshold = linearThreshold; }

    /** Look-ahead (delay and hold length) in samples, kept within 0..maxLookAhead.
        [message thread, or audio thread between blocks] */
    void setLookAhead (int samples) noexcept;
    int getLookAhead() const noexcept { return lookAhead; }

    /** Time constants of the envelope's attack and release in seconds. [audio thread] */
    void setAttackSeconds (float seconds) noexcept { attackDetector.setTc (seconds); }
    void setReleaseSeconds (float seconds) noexcept { releaseDetector.setTc (seconds); }

private:
    static constexpr int maxChannels = 2;
    static constexpr int delayMask = delaySize - 1;

    void processPiece (juce::dsp::AudioBlock<float> block, size_t start, int n) noexcept;

    /** The held peak after taking in x: the largest of the last lookAhead + 1 detector values.
        Inline: it runs once per sample. */
    forcedinline float holdPeak (float x) noexcept;

    bool needsReset = false;
    float threshold = 1.0f;
    int lookAhead = 1;
    FastEnvelope attackDetector { 0.001f, 0.01f };
    FastEnvelope releaseDetector { 0.01f, 0.630957f };
    float excess = 0.0f; // envelope − threshold
    int writeIndex = 0;

    // The peak hold: a queue of falling values with the sample counts they arrived at.
    std::array<float, delaySize> peakValues {};
    std::array<juce::uint32, delaySize> peakTimes {};
    int peakFront = 0, peakCount = 0;
    juce::uint32 now = 0;

    juce::AudioBuffer<float> delay;   // channels × delaySize, circular
    juce::AudioBuffer<float> scratch; // magnitudes; channel 0 becomes the side chain, then the gain
};

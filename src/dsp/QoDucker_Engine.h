#pragma once

#include <juce_dsp/juce_dsp.h>

/** Turns a dry signal into a per-sample gain that lowers an effect's wet signal while the dry
    signal is loud, so echoes and reverberation swell up in the pauses. It touches no audio
    itself: pushSourceSamples() computes the gain curve of one block from the dry block, and the
    owner multiplies its wet block by it (applyGain).

    The gain follows an RMS envelope of the dry signal (attack 100 ms, release set by the owner):
    gain = 1 − min (depth × envelope, 1), so the wet signal is muted once the envelope reaches
    1 / depth. Owners that switch ducking off call reset(), which also empties the gain curve.
    Everything but prepare() runs on the audio thread and never allocates. */
class QoDucker_Engine : public juce::dsp::ProcessorBase
{
public:
    QoDucker_Engine();

    /** Stores the spec, prepares the one-channel envelope (attack 100 ms, release 500 ms) and
        sizes the gain curve for the maximum block, zero-filled. Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Does nothing: the ducker computes a gain, the owner applies it. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}

    /** Clears the envelope and fills the gain curve with 0. [audio thread] */
    void reset() override;

    /** Computes the gain curve for the source's samples (at most the prepared maximum block):
        two channels are summed and scaled by 0.707, otherwise the first channel is taken.
        [audio thread] */
    void pushSourceSamples (juce::dsp::AudioBlock<const float> source) noexcept;

    /** Multiplies every channel of the wet block by the gain curve, sample by sample (no further
        than the curve reaches). [audio thread] */
    void applyGain (juce::dsp::AudioBlock<float> wet) const noexcept;

    /** Depth from a ducking amount a in 0..1 as the units set it: 10 × a^1.3 (from a 128-point
        table), 0 to 10. [audio thread] */
    void setAmount (float amount) noexcept;

    /** Release time from a release control r in 0..1 as the units set it:
        20.1 + 1479.9 × (124^r − 1) / 123 ms, 20.1 to 1500 ms. [audio thread] */
    void setReleaseControl (float release) noexcept;

    void setDepth (float newDepth) noexcept { depth = newDepth; }
    float getDepth() const noexcept { return depth; }
    float getReleaseMs() const noexcept { return releaseMs; }

    /** The gain curve of the last pushed block (channel 0 of the side-chain block). */
    const float* getGain() const noexcept { return sideChain.getReadPointer (0); }

private:
    static constexpr float attackMs = 100.0f;
    static constexpr float preparedReleaseMs = 500.0f;
    static constexpr float stereoSumGain = 0.707f;
    static constexpr float maxDepth = 10.0f;

    juce::dsp::ProcessSpec spec {};
    float depth = 0.0f;
    float releaseMs = preparedReleaseMs;
    juce::dsp::BallisticsFilter<float> envelope;
    juce::AudioBuffer<float> sideChain;
    juce::dsp::LookupTableTransform<float> depthCurve;
};

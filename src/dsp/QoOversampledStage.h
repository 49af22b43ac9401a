#pragma once

#include "dsp/QoOversampler2x.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

/** Base of the shaping cores that run at twice the host rate (clipper, overdrive/distortion,
    wave folder, pulse modulator): each owns a 2x oversampler (see QoOversampler2x), and its
    process() up-samples the block, shapes the oversampled samples in place and down-samples
    into the same block. State is kept for at most two channels; further channels are left as
    they are.

    prepare() allocates and must come before the first process(); everything else is
    [audio thread] and never allocates. */
class QoOversampledStage : public juce::dsp::ProcessorBase
{
public:
    /** A new oversampler for the spec, then the stage's own preparation, then reset().
        [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the oversampler's filters and delay, then the stage's own state. */
    void reset() override;

    /** The oversampler's latency in host samples (fractional); 0 before prepare. [any thread] */
    float getLatency() const noexcept;

    bool isPrepared() const noexcept { return oversampler != nullptr; }

protected:
    static constexpr size_t maxChannels = 2;

    /** [message thread, from prepare, after the oversampler is made] */
    virtual void prepareStage (const juce::dsp::ProcessSpec& spec) { juce::ignoreUnused (spec); }

    virtual void resetStage() noexcept {}

    /** Shapes the oversampled block (one or two channels) in place. */
    virtual void shape (juce::dsp::AudioBlock<float> oversampled) noexcept = 0;

    /** Calls fn (start, length) over [0, n) in groups of four samples, then one sample at a
        time for the rest: the rhythm in which the stages advance their per-group smoothers. */
    template <typename Fn>
    static void inGroupsOfFour (size_t n, Fn&& fn)
    {
        const auto whole = n - n % 4;
        for (size_t i = 0; i < whole; i += 4)
            fn (i, (size_t) 4);
        for (auto i = whole; i < n; ++i)
            fn (i, (size_t) 1);
    }

private:
    std::unique_ptr<QoOversampler2x> oversampler;
};

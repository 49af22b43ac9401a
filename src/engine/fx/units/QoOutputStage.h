#pragma once

#include "engine/fx/units/QoPostFilters.h"

/** The output of the clipper, wavefolder and pulse-modulator units: a gain of −12..+12 dB
    (10 ms ramps), then the post-filter pair with the high-pass never switched off.
    prepare is [message thread]; the rest [audio thread]. */
class QoOutputStage
{
public:
    QoOutputStage();

    /** [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec, double gainRampSeconds);

    /** Snaps the gain and the filter glides, clears the filters. */
    void reset() noexcept;

    /** This block's controls: the gain position (0..1 → −12..+12 dB) and the filter positions. */
    void follow (float gainPosition, float highPass, float lowPass) noexcept;

    void process (juce::dsp::AudioBlock<float> block) noexcept;

    const QoPostFilters& getPostFilters() const noexcept { return postFilters; }

private:
    juce::dsp::Gain<float> gain;
    QoPostFilters postFilters { false };
};

#pragma once

#include "dsp/filters/QoFilterLimits.h"
#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

/** Sets a first-order TPT filter's cutoff for the rate it runs at, held at or below 0.49 of
    that rate: the 20 kHz high-cuts of the modulation cores lie above Nyquist at 22.05 and
    32 kHz, where the filter's coefficient turns negative and it blows up. [audio thread] */
inline void setGuardedCutoff (QoTptOnePole<float>& filter, float hz, double sampleRate) noexcept
{
    filter.setCutoffFrequency (std::min (hz, QoFilterLimits::nyquistGuard ((float) sampleRate)));
}

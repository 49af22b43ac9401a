#pragma once

#include <juce_core/juce_core.h>

/** The number forms the compressor and gate panels share: their ratio, attack and release follow
    one curve, (20^v − 1) / 19 read from 128 points (0 .. 0.99896). [message thread] */
namespace FxDynamicsText
{
double curve (double v);
/** "1  :  1" .. "10  :  1". */
juce::String ratioText (double v);
/** 1 .. 500 ms. */
juce::String attackText (double v);
/** 10 .. 1200 ms. */
juce::String releaseText (double v);
} // namespace FxDynamicsText

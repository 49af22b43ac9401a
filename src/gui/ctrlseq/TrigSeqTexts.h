#pragma once

#include <juce_core/juce_core.h>

/** The value texts and the "trigseq" tree names that the control-sequencer strip, its preview
    and the grid editor window share; the division text is RateCtrlPanel's. [message thread] */
namespace TrigSeqTexts
{
/** The free rate of the sequencer, 0.01 to 2 Hz: "0.01 Hz", "0.11 Hz", "2    Hz". */
juce::String rateText (double v);
/** floor(100 v) and "%": "-26%" for -0.255. */
juce::String shuffleText (double v);
/** trunc(v) + 1: the pattern length in steps. */
juce::String sizeText (double v);
/** trunc(100 v) without a unit: "25" for 0.255. */
juce::String probabilityText (double v);

/** "Track" and the track's number from 1. */
juce::String defaultTrackName (int track);
/** The name property of a track 0..15: "A6_j0".."A6_j9", "A6_k0".."A6_k5". */
juce::Identifier trackNameId (int track);
/** The live probability property of a track 0..15: "A6_l0".."A6_l9", "A6_m0".."A6_m5". */
juce::Identifier probabilityId (int track);
/** The node of a pattern's gate blocks, pattern index 0..11: "gridptrn1".."gridptrn12". */
juce::Identifier gridNodeName (int pattern);
/** The probability copy of a pattern below "probptrn": "ptrn1".."ptrn12". */
juce::Identifier probNodeName (int pattern);
/** A track's probability in a copy, track 0..15: "prob1".."prob16". */
juce::Identifier probPropertyName (int track);

/** The property that stores whether the grid editor window is open. */
inline const juce::Identifier windowOpenId { "A6_a0" };
inline const juce::Identifier probContainerName { "probptrn" };
} // namespace TrigSeqTexts

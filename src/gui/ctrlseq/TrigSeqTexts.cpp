/*
 * Turns sequencer values into display text, and track or pattern indices into the names under
 * which their data is kept in the tree. Indices come in from 0; most names count from 1, but the
 * per-track "A6_" properties keep the zero-based digit.
 */
#include "gui/ctrlseq/TrigSeqTexts.h"

#include "gui/widgets/RateCtrlPanel.h"

#include <cmath>

namespace TrigSeqTexts
{
juce::String rateText (double v)
{
    return RateCtrlPanel::hzText (v, 2.0f);
}

juce::String shuffleText (double v)
{
    // Floor and a plain cast differ below zero: -0.255 gives -26 here, where a cast would give
    // -25.
    return juce::String ((int) std::floor (100.0 * v)) + "%";
}

juce::String sizeText (double v)
{
    return juce::String ((int) v + 1);
}

juce::String probabilityText (double v)
{
    return juce::String ((int) (v * 100.0));
}

juce::String defaultTrackName (int track)
{
    return "Track" + juce::String (track + 1);
}

namespace
{
/** Tracks 0..9 take the first letter and their own digit, tracks 10..15 the next letter. */
juce::Identifier perTrackId (juce::juce_wchar firstLetter, int track)
{
    // Adding 1 to the character moves on to the next letter, so 'l' with track 12 becomes "A6_m2".
    const auto letter = juce::String::charToString (track < 10 ? firstLetter : firstLetter + 1);
    return "A6_" + letter + juce::String (track < 10 ? track : track - 10);
}
} // namespace

juce::Identifier trackNameId (int track)   { return perTrackId ('j', track); }
juce::Identifier probabilityId (int track) { return perTrackId ('l', track); }
juce::Identifier gridNodeName (int pattern)     { return "gridptrn" + juce::String (pattern + 1); }
juce::Identifier probNodeName (int pattern)     { return "ptrn" + juce::String (pattern + 1); }
juce::Identifier probPropertyName (int track)   { return "prob" + juce::String (track + 1); }
} // namespace TrigSeqTexts

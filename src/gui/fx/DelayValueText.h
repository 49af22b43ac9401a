#pragma once

#include <juce_core/juce_core.h>

/** The value texts of the delay panels, from the number forms of FxValueText. v is the
    control's value (0 .. 1 unless said otherwise). [message thread] */
namespace DelayValueText
{
/** The free delay time, 1 .. 1000 ms on the Padé curve of ln 20, floored: 0.5 → "183 ms". */
juce::String time (double v);
/** The left-right time offset, ±30 %: "+" above the centre, then floor (60 v − 30), " %". */
juce::String lrOffset (double v);
/** The feedback, juce::roundToInt (120 v) without unit: 5/12 → "50". */
juce::String feedback (double v);
/** The high-pass cutoff, 20.05 Hz × (1200 / 20.05)^v. */
juce::String highPass (double v);
/** The low-pass cutoff, 500.05 Hz × (20001 / 500.05)^v. */
juce::String lowPass (double v);
/** The input gain, floor (660 v − 600) tenths of a dB: 0.91 → "0 dB", 1 → "6 dB". */
juce::String input (double v);
/** The ducking release, 20.1 ms .. 1.5 s: tenths of ms below a second ("142ms"), hundredths of
    a second from there ("1.5s"). */
juce::String release (double v);
/** The multi-tap time spread, floor (1 + 99 v) %. */
juce::String spread (double v);
/** The modulated delay's rate, 0.05 .. about 20 Hz in hundredths, padded to five characters. */
juce::String modRate (double v);
/** floor (100 v) without unit (stereo, width, decay, colour). */
juce::String floorHundred (double v);
/** floor (100 v), then " %". */
juce::String floorPercent (double v);
/** The empty text of a control that shows no value. */
juce::String none (double v);
/** The filter delay's centre frequency, floor (80 × 175^v) Hz padded to five characters. */
juce::String filterFreq (double v);
/** A note 0 .. 72 by name and octave: 0 → "C-1", 61 → "C#4", 72 → "C5". */
juce::String note (double v);
/** A fine pitch of ±50 cents: "+" above the centre, floor ((v − 0.5) × 100), then " ct". */
juce::String fineCents (double v);
/** The same number with the grain shifter's " st". */
juce::String fineGrain (double v);
/** Whole semitones −12 .. 12, "+" above 0, then " st". */
juce::String tune (double v);
/** The grain length, juce::roundToInt (145 v + 5) ms: 0.5 → "78 ms". */
juce::String grainLength (double v);
} // namespace DelayValueText

#pragma once

#include <juce_core/juce_core.h>

/** The value texts of the modulation-effect panels (chorus, flangers, phaser), from the number
    forms of FxValueText. v is the control's value, 0 .. 1. [message thread] */
namespace ModFxValueText
{
/** juce::roundToInt (100 v) + " %". */
juce::String percent (double v);
/** juce::roundToInt (100 v), no unit. */
juce::String hundredths (double v);
/** A frequency: tenths of Hz cut off below 1 kHz, hundredths of kHz cut off above. */
juce::String cutoff (double hz);
/** hz padded with trailing spaces to five characters, then "Hz". */
juce::String paddedHz (double hz);

/** 20.05 Hz × (1001 / 20.05)^v. */
juce::String highPass (double v);
/** 800.05 Hz × (20001 / 800.05)^v. */
juce::String lowPass (double v);

/** The phaser's rate, 0.05 .. about 40 Hz. */
juce::String phaserRate (double v);
/** The phaser's centre, 100 Hz × 120^v cut off to whole Hz. */
juce::String phaserCenter (double v);
/** The phaser's stage count, 4 .. 12 from the steps 0 .. 4. */
juce::String phaserStages (double v);

/** The flanger's rate, 0.05 .. about 10 Hz. */
juce::String flangerRate (double v);
/** The flanger's delay, 0.5 .. 7 ms. */
juce::String flangerDelay (double v);

/** The BBP flanger's rate, 0.05 .. 10 Hz on the Padé curve. */
juce::String bbpRate (double v);
/** The BBP flanger's output gain, -12 .. +12 dB, "+" above the centre. */
juce::String bbpGain (double v);

/** The chorus's rate, 0.1 .. about 5 Hz. */
juce::String chorusRate (double v);
/** The chorus's delay, 2 .. 20 ms. */
juce::String chorusDelay (double v);

/** The tri-chorus's rate, 0.1 .. about 7 Hz. */
juce::String triChorusRate (double v);

/** The free rate of the tremolos (tremolo-pan, tremolo reverb): floor (1996 (96^v − 1) / 95 + 5)
    hundredths of Hz, 0.05 .. 20 Hz ("0.05 Hz", "20   Hz"). */
juce::String tremoloRate (double v);
/** The note divisions of the tremolos' synced rate, index 0 .. 8: "4/1" .. "1/64". */
const juce::StringArray& tremoloDivisions();
} // namespace ModFxValueText

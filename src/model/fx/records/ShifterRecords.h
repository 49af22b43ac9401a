#pragma once

#include "model/MyParam.h"

/** Pitch shifter ("F_F0_"); semitones holds semitones, not a 0 to 1 knob position. */
struct PchShifterData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> semitones { 0.0f };
    MyParam<float> cents { 0.5f };
    MyParam<float> grainSize { 0.5f };
    MyParam<float> mix { 1.0f };
};

/** Frequency shifter ("F_F1_"). */
struct FreqShifterData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> shiftFreq { 0.5f };
    MyParam<float> lrOffset { 0.5f };
    /** Letter "e", the left-right offset: it starts centred, as the panel's default. */
    MyParam<float> sideband { 0.5f };
    MyParam<float> shiftMix { 1.0f };
    MyParam<float> mix { 1.0f };
};

/** Letter decoders of the shifter records: each stores one property by its field letter and
    returns false when the letter is not one of the record's. [message thread] */
bool decodeRecordField (PchShifterData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (FreqShifterData&, juce::juce_wchar letter, const juce::String& id, float value);

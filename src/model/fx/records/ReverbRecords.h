#pragma once

#include "model/MyParam.h"

/** Reverb ("F_H0_"); also the front of the modulated and tremolo reverbs. */
struct ReverbData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> preDelay { 0.0f };
    MyParam<float> hiDamp { 0.5f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> hpCutoff { 0.0f };
    MyParam<float> lpCutoff { 1.0f };
    MyParam<float> mix { 0.3f };
    MyParam<float> decay { 0.35f };
    float duckSens = 0.0f;
    float duckRelease = 0.5f;
};

/** Modulated reverb ("F_H1_"). */
struct ModVerbData : ReverbData
{
    int modMode = 0;
    MyParam<float> modRate { 0.3f };
    MyParam<float> modDepth { 0.3f };
};

/** Tremolo reverb ("F_H2_"). */
struct TremVerbData : ReverbData
{
    int tremMode = 0;
    bool syncOn = false;
    int clockType = 0;
    MyParam<float> syncDivision { 4.0f };
    MyParam<float> tremRate { 0.5f };
    MyParam<float> tremDepth { 0.5f };
};

/** Letter decoders of the reverb records: each stores one property by its field letter and returns
    false when the letter is not one of that record's own. The shared letters belong to the
    ReverbData overload only. [message thread] */
bool decodeRecordField (ReverbData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (ModVerbData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (TremVerbData&, juce::juce_wchar letter, const juce::String& id, float value);

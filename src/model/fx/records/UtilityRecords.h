#pragma once

#include "model/MyParam.h"

/** Utility ("F_I0_"). */
struct UtilityData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> gain { 0.5f };
    MyParam<float> pan { 0.5f };
    MyParam<float> width { 0.5f };
};

/** Haas ("F_I1_"). */
struct HaasData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> haasOffset { 0.5f };
};

/** Bass mono ("F_I2_"). */
struct BassMonoData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> monoFreq { 0.5f };
    MyParam<float> bassGain { 0.5f };
};

/** Scope ("F_I3_"): never gated by the control sequencer, so it has no sequencer track. Its zoom
    is read by the panel itself. */
struct ScopeData
{
    bool power = true;
    int source = 0;
};

/** Letter decoders of the utility records: each stores one property by its field letter and
    returns false when the letter is not one of the record's. [message thread] */
bool decodeRecordField (UtilityData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (HaasData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (BassMonoData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (ScopeData&, juce::juce_wchar letter, const juce::String& id, float value);

#pragma once

#include "model/MyParam.h"
#include "model/fx/FxLevelHistory.h"

/** Compressor ("F_G0_"); its level history and gain figure reach the panel through FxLevelHistory. */
struct CompData : FxLevelHistory
{
    int ctrlSeqTrack = 0;
    bool power = true;
    bool autoGain = false;
    MyParam<float> threshold { 0.8728f };
    MyParam<float> ratio { 0.552f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> mix { 1.0f };
    float attack = 0.15f;
    float release = 0.43f;
};

/** Gate ("F_G1_"); `ratio` is the gate's range, labelled "Ratio". Its level history and gain
    figure reach the panel through FxLevelHistory. */
struct GateData : FxLevelHistory
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> threshold { 0.5f };
    MyParam<float> ratio { 0.5f };
    float attack = 0.03f;
    float release = 0.5f;
};

/** Envelope shaper ("F_G2_"); "e" is the unit's dry/wet mix. */
struct EnvShaperData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> attack { 0.5f };
    MyParam<float> sustain { 0.5f };
    MyParam<float> mix { 1.0f };
};

/** Limiter ("F_G3_"): "c" is the threshold, "d" the input gain (0 dB at 0.5), "e" the release. */
struct LimiterData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> threshold { 0.84f };
    MyParam<float> release { 0.7f };
    MyParam<float> inGain { 0.5f };
};

/** Letter decoders of the dynamics records: each stores one property by its field letter and
    returns false when the letter is not one of the record's. [message thread] */
bool decodeRecordField (CompData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (GateData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (EnvShaperData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (LimiterData&, juce::juce_wchar letter, const juce::String& id, float value);

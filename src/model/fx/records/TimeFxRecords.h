#pragma once

#include "model/MyParam.h"

/** Tape stop ("F_J0_"). trigger is modulatable, so a modulation source can stop the tape. */
struct TapeStopData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    bool syncOn = false;
    MyParam<float> time { 0.5f };
    MyParam<float> syncDivision { 4.0f };
    MyParam<float> trigger { 0.0f };
    int clockType = 0;
};

/** Reverse ("F_J1_") and, with the same layout, repeat ("F_J2_"): trigger records the input and
    plays it back (reversed for the reverse unit). */
struct ReverseData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    bool syncOn = false;
    MyParam<float> time { 0.4f };
    MyParam<float> syncDivision { 2.0f };
    int clockType = 0;
    MyParam<float> trigger { 0.0f };
    MyParam<float> playSpeed { 0.5f };
    MyParam<float> volume { 0.5f };
    MyParam<float> mix { 1.0f };
    MyParam<float> pan { 0.5f };
    float lpCutoff = 1.0f;
    float hpCutoff = 0.0f;
};

using RptData = ReverseData;

/** Trigger envelope ("F_J3_"). */
struct EnvTrigData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> trigger { 0.0f };
    MyParam<float> attack { 0.0f };
    MyParam<float> hold { 0.25f };
    MyParam<float> decay { 0.5f };
    MyParam<float> mix { 1.0f };
    MyParam<float> shape { 0.5f };
    MyParam<float> level { 1.0f };
};

/** Letter decoders of the time-effect records: each stores one property by its field letter and
    returns false when the letter is not one of the record's. [message thread] */
bool decodeRecordField (TapeStopData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (ReverseData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (EnvTrigData&, juce::juce_wchar letter, const juce::String& id, float value);

#pragma once

#include "model/MyParam.h"
#include "model/fx/FxResponseCurve.h"

#include <array>
#include <atomic>

/** Response coefficients of the ladder's default settings, shown (the biquad's too) until the
    engine's timer writes its own. */
constexpr std::array<float, 6> defaultFilterDispCoefs { 0.4012064f, 0.8024128f, 0.4012064f, 0.7850534f, -0.1802278f, 0.0f };

/** Biquad filter ("F_D0_"). The display fields are written by the engine's timer on the message
    thread and read by the panel there. */
struct BiquadData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    std::atomic<bool> dispChanged { false };
    int filterType = 0;
    MyParam<float> cutoff { 0.5f };
    MyParam<float> q { 0.5f };
    MyParam<float> gain { 0.5f };
    std::array<float, 6> dispCoefs = defaultFilterDispCoefs;
};

/** Ladder filter ("F_D1_"). modeB has no control on the ladder panel but is decoded all the same. */
struct LadderData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    std::atomic<bool> dispChanged { false };
    int filterMode = 0;
    int modeB = 0;
    float smooth = 0.3f;
    MyParam<float> cutoff { 1.0f };
    MyParam<float> resonance { 0.0f };
    MyParam<float> drive { 0.0f };
    std::array<float, 6> dispCoefs = defaultFilterDispCoefs;
};

/** Three-band EQ ("F_D2_"); its response curve reaches the panel through FxResponseCurve. */
struct ThreeBandEqData : FxResponseCurve
{
    int ctrlSeqTrack = 0;
    bool power = true;
    float hpCutoff = 0.0f;
    float lpCutoff = 1.0f;
    MyParam<float> freq3 { 0.5f };
    MyParam<float> gain3 { 0.5f };
    MyParam<float> freq2 { 0.5f };
    MyParam<float> gain2 { 0.5f };
    MyParam<float> freq1 { 0.5f };
    MyParam<float> gain1 { 0.5f };
};

/** Formant (vowel) filter ("F_D3_"). Every field starts at the panel's default, so a state that
    never had the editor open sounds as one that had. */
struct FormantData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    bool morphOn = false;
    int vowelMode = 0;
    MyParam<float> vowel { 0.0f };
    MyParam<float> smooth { 0.5f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> mix { 1.0f };
    MyParam<float> morph { 0.0f };
    int morphVowel1 = 0;
    int morphVowel2 = 1;
    int morphVowel3 = 3;
};

/** Tilt EQ ("F_D4_"); its response curve reaches the panel through FxResponseCurve. */
struct TiltEqData : FxResponseCurve
{
    int ctrlSeqTrack = 0;
    bool power = true;
    float hpCutoff = 0.0f;
    float lpCutoff = 1.0f;
    MyParam<float> center { 0.5f };
    MyParam<float> tilt { 0.5f };
    MyParam<float> q { 0.5f };
};

/** Letter decoders of the filter and EQ records: each stores one property by its field letter and
    returns false when the letter is not one of the record's. [message thread] */
bool decodeRecordField (BiquadData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (LadderData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (ThreeBandEqData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (FormantData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (TiltEqData&, juce::juce_wchar letter, const juce::String& id, float value);

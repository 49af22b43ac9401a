#pragma once

#include "model/MyParam.h"

#include <atomic>

// The chorus to dual-comb records below start at their panels' binding defaults, so a state that
// never had the editor open sounds as one that had.

/** Chorus ("F_C0_"). */
struct ChorusData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int waveform = 0;
    float hpCutoff = 0.1033f;
    float lpCutoff = 0.96731f;
    bool invertFeedback = false;
    MyParam<float> rate { 0.738f };
    MyParam<float> delay { 0.25f };
    MyParam<float> depth { 0.4f };
    MyParam<float> feedback { 0.0f };
    MyParam<float> width { 1.0f };
    MyParam<float> mix { 1.0f };
};

/** Tri-chorus ("F_C1_"). No property sets its waveform. */
struct TriChorusData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int waveform = 0;
    float hpCutoff = 0.234f;
    float lpCutoff = 0.674f;
    MyParam<float> depthLeft { 0.5f };
    MyParam<float> depthCenter { 0.5f };
    MyParam<float> depthRight { 0.5f };
    MyParam<float> rate { 0.7f };
    MyParam<float> width { 1.0f };
    MyParam<float> mix { 1.0f };
};

/** Vibrato ("F_C2_"). */
struct VibratoData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    float hpCutoff = 0.0f;
    float lpCutoff = 1.0f;
    MyParam<float> rate { 0.5f };
    MyParam<float> depth { 0.35f };
    MyParam<float> width { 0.0f };
    MyParam<float> outGain { 0.5f };
};

/** Flanger ("F_C3_"). */
struct FlangerData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int waveform = 1;
    float hpCutoff = 0.2f;
    bool invertFeedback = false;
    bool syncOn = false;
    int clockType = 0;
    MyParam<float> syncDivision { 8.0f };
    MyParam<float> rate { 0.3f };
    MyParam<float> delay { 0.5f };
    MyParam<float> depth { 0.9f };
    MyParam<float> feedback { 0.7f };
    MyParam<float> width { 0.0f };
    MyParam<float> mix { 1.0f };
};

/** BBP flanger ("F_C4_"): the flanger's layout with its own meanings of "d" to "g". */
struct BbpFlangerData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int waveform = 0;
    float hpCutoff = 0.0f;
    bool invertFeedback = false;
    bool syncOn = false;
    int clockType = 0;
    MyParam<float> syncDivision { 8.0f };
    MyParam<float> rate { 0.2f };
    MyParam<float> depth { 0.5f };
    MyParam<float> feedback { 0.7f };
    MyParam<float> width { 0.0f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> mix { 0.5f };
};

/** Phaser ("F_C5_"): the flanger's layout; "j" is the stage setting (4 + 2 * stages all-passes). */
struct PhaserData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int waveform = 0;
    int stages = 0;
    bool invertFeedback = false;
    bool syncOn = false;
    int clockType = 0;
    MyParam<float> syncDivision { 8.0f };
    MyParam<float> rate { 0.41f };
    MyParam<float> center { 0.481f };
    MyParam<float> depth { 0.8f };
    MyParam<float> feedback { 0.15f };
    MyParam<float> width { 0.0f };
    MyParam<float> mix { 1.0f };
};

/** Dual comb ("F_C6_"). */
struct DuCombData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    bool longRange1 = false;
    bool longRange2 = false;
    bool crossFeedback = false;
    MyParam<float> time1 { 0.3f };
    MyParam<float> time2 { 0.3f };
    MyParam<float> feedback { 0.5f };
    MyParam<float> tone { 0.5f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> mix { 0.5f };
};

/** Tremolo-pan ("F_C7_"). dispTrigger is raised by the engine on the audio thread and lowered by
    the panel on the message thread. */
struct TrePanData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    bool syncOn = true;
    int clockType = 0;
    int waveform = 0;
    MyParam<float> rate { 0.5f };
    MyParam<float> syncDivision { 4.0f };
    MyParam<float> depth { 1.0f };
    MyParam<float> shape { 0.0f };
    MyParam<float> lrOffset { 0.0f };
    MyParam<float> shapeCurve { 0.0f };
    MyParam<float> outGain { 0.5f };
    std::atomic<bool> dispTrigger { false };
};

/** Letter decoders of the modulation-effect records: each stores one property by its field letter
    and returns false when the letter is not one of the record's. [message thread] */
bool decodeRecordField (ChorusData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (TriChorusData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (VibratoData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (FlangerData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (BbpFlangerData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (PhaserData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (DuCombData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (TrePanData&, juce::juce_wchar letter, const juce::String& id, float value);

#pragma once

#include "model/MyParam.h"

#include <atomic>

/** Lo-fi ("F_E0_"). The display fields are written by the engine on the audio thread and read by
    the panel on the message thread; dispLevels starts at -1 (nothing published yet). */
struct LofiData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int crushMode = 0;
    float hpCutoff = 0.0f;
    float lpCutoff = 1.0f;
    MyParam<float> sampleRate { 1.0f };
    MyParam<float> bitDepth { 1.0f };
    MyParam<float> quality { 1.0f };
    MyParam<float> mix { 1.0f };
    std::atomic<bool> dispChanged { false };
    std::atomic<int> dispRate { 44100 };
    std::atomic<int> dispLevels { -1 };
};

/** Clipper ("F_E1_"). */
struct ClipData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int clipMode = 0;
    float hpCutoff = 0.0f;
    float lpCutoff = 1.0f;
    MyParam<float> drive { 0.0f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> mix { 1.0f };
};

/** OD/distortion ("F_E2_"). */
struct OdDistData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int distMode = 0;
    float toneLow = 0.5f;
    float toneMid = 0.5f;
    float toneHigh = 0.5f;
    MyParam<float> drive { 0.0f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> mix { 1.0f };
};

/** Wave folder ("F_E3_"). dispDrive is written by the engine every block (audio thread) and read
    by the panel (message thread). */
struct WavefolderData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    std::atomic<float> dispDrive { 0.0f };
    float hpCutoff = 0.0f;
    float lpCutoff = 1.0f;
    MyParam<float> drive { 0.0f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> mix { 1.0f };
};

/** Pulse modulator ("F_E4_"). */
struct PulseModData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    int rectMode = 0;
    float hpCutoff = 0.1033f;
    float lpCutoff = 0.96731f;
    MyParam<float> pulseWidth { 0.5f };
    MyParam<float> train { 0.5f };
    MyParam<float> amp { 0.8f };
    MyParam<float> outGain { 0.5f };
    MyParam<float> mix { 1.0f };
};

/** Ring modulator ("F_E5_"). */
struct RingModData
{
    int ctrlSeqTrack = 0;
    bool power = true;
    MyParam<float> modFreq { 0.5f };
    MyParam<float> lrOffset { 0.5f };
    MyParam<float> mix { 1.0f };
};

/** Letter decoders of the distortion records: each stores one property by its field letter and
    returns false when the letter is not one of the record's. [message thread] */
bool decodeRecordField (LofiData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (ClipData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (OdDistData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (WavefolderData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (PulseModData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (RingModData&, juce::juce_wchar letter, const juce::String& id, float value);

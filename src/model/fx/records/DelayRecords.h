#pragma once

#include "model/MyParam.h"

#include <array>
#include <atomic>

/** Settings every delay unit shares (the simple delay has nothing else). The fields start at the
    panels' binding defaults, so a state that never had the editor open sounds as one that had. */
struct DelayDataBase
{
    int ctrlSeqTrack = 0;
    bool power = true;
    bool crossFeedback = false;
    bool swapChannels = false;
    bool rampedSwitch = false;
    bool invertFeedback = false;
    bool reverse = false;
    bool syncOn = true;
    int clockType = 2;
    MyParam<float> syncDivision { 4.0f };
    MyParam<float> time { 0.5f };
    MyParam<float> lrOffset { 0.5f };
    MyParam<float> feedback { 5.0f / 12.0f };
    MyParam<float> hpCutoff { 0.0f };
    MyParam<float> lpCutoff { 0.8616f };
    MyParam<float> mix { 0.3f };
    MyParam<float> inputGain { 0.91f };
    float duckSens = 0.0f;
    float duckRelease = 0.5f;
};

/** Simple delay ("F_B0_"). */
struct SmpDlData : DelayDataBase
{
};

/** Grain delay ("F_B1_"). */
struct GrnDlData : DelayDataBase
{
    bool grainOn = true;
    int grainPlace = 0;
    MyParam<float> grainPitch { 0.0f };
    MyParam<float> grainFine { 0.5f };
    MyParam<float> grainLength { 0.5f };
    MyParam<float> grainRandom { 0.0f };
};

/** Resonator delay ("F_B2_"). */
struct ResoDlData : DelayDataBase
{
    bool resoOn = true;
    MyParam<float> resoNote { 36.0f };
    MyParam<float> resoFine { 0.5f };
    MyParam<float> resoDecay { 0.5f };
    MyParam<float> resoColor { 0.8f };
};

/** Modulated delay ("F_B3_"). */
struct ModDlData : DelayDataBase
{
    MyParam<float> modRate { 0.367313f };
    MyParam<float> modDepth { 0.5f };
    MyParam<float> modWidth { 0.5f };
};

/** Multi-tap delay ("F_B4_"); its taps start with a wider left/right offset. */
struct MTapDlData : DelayDataBase
{
    MTapDlData() noexcept { lrOffset.value = 0.59f; }

    MyParam<float> timeSpread { 0.1f };
};

/** Filter delay ("F_B5_"). The display fields are written by the engine's timer on the message
    thread and read by the panel there. */
struct FilterDlData : DelayDataBase
{
    MyParam<float> filterCenter { 0.5253f };
    MyParam<float> filterWidth { 0.905f };
    MyParam<float> filterGain { 0.5f };
    std::atomic<bool> dispChanged { true };
    std::array<float, 6> dispCoefs {};
};

/** Letter decoders of the delay records: each stores one property by its field letter and returns
    false when the letter is not one of that record's own. The shared letters belong to the
    DelayDataBase overload only. [message thread] */
bool decodeRecordField (DelayDataBase&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (GrnDlData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (ResoDlData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (ModDlData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (MTapDlData&, juce::juce_wchar letter, const juce::String& id, float value);
bool decodeRecordField (FilterDlData&, juce::juce_wchar letter, const juce::String& id, float value);

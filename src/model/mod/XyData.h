#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

#include <atomic>

/** Settings of one XY-pad unit (type letter D); X and Y are the unit's two output channels. */
struct XyData
{
    int gateTrack = 0;
    bool power = true;
    MyParam<float> x { 0.5f };
    MyParam<float> y { 0.5f };
    /** 0.5 * output + 0.5, written by the engine after every block for the pad display. */
    std::atomic<float> dispX { 0.5f };
    std::atomic<float> dispY { 0.5f };

    /** Stores one property value by field letter; unknown letters change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);
};

#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

#include <atomic>

/** Settings of one random-modulator unit (type letter B). */
struct RndData
{
    int gateTrack = 0;
    bool power = true;
    bool bipolar = false;
    bool linear = false;                  ///< linear interpolation between the random points
    bool sync = false;
    int clockType = 0;
    MyParam<float> syncRate { 8.0f };
    MyParam<float> freeRate { 0.3f };
    MyParam<float> smooth {};
    MyParam<float> output { 1.0f };
    /** Written by the engine after every block, read by the display without a lock. */
    std::atomic<float> dispPhase { 0.0f };  ///< the rate phase 0..1
    std::atomic<float> dispValue { 0.0f };  ///< the block's last output, + 0.5 while bipolar

    /** Stores one property value by field letter; unknown letters change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);
};

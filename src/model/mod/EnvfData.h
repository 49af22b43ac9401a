#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

#include <atomic>

/** Settings of one envelope-follower unit (type letter C). */
struct EnvfData
{
    int gateTrack = 0;
    bool power = true;
    bool extInput = false;                ///< follow the side-chain instead of the main input
    MyParam<float> inGain { 0.5f };
    MyParam<float> rise {};
    MyParam<float> fall { 0.3f };
    MyParam<float> delay {};
    std::atomic<float> dispLevel { 0.0f }; ///< follower level 0..1, written by the engine for the display

    /** Stores one property value by field letter; unknown letters change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);
};

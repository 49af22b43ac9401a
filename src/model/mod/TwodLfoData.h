#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

#include <atomic>

/** Settings of one 2D-LFO unit (type letter G): a figure traced in X and Y. The panel also
    writes letters c to f, which no field takes. */
struct TwodLfoData
{
    int gateTrack = 0;
    bool power = true;
    int shape = 0;                        ///< figure index 0..5
    bool sync = false;
    int clockType = 0;
    MyParam<float> syncRate { 7.0f };
    MyParam<float> freeRate { 0.3f };
    MyParam<float> shapeAmount {};        ///< the "Shape" control
    MyParam<float> size { 1.0f };
    /** The outputs -1..1, written by the engine after every block for the figure display. */
    std::atomic<float> dispX { 0.0f };
    std::atomic<float> dispY { 0.0f };

    /** Stores one property value by field letter; unknown letters change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);
};

#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

/** Settings of one math unit (type letter J): up to three modulation channels joined by two
    operators. Sources count from 1 (k is channel k - 1, 0 none); operators are 0 add,
    1 subtract, 2 multiply. */
struct MathData
{
    int gateTrack = 0;
    bool power = true;
    int source1 = 0;
    int source2 = 0;
    int source3 = 0;
    int op2 = 0;                          ///< how source 2 joins source 1
    int op3 = 0;                          ///< how source 3 joins the result
    float level1 = 1.0f;
    float level2 = 1.0f;
    float level3 = 1.0f;
    MyParam<float> level { 1.0f };
    MyParam<float> smooth {};

    /** Stores one property value by field letter; unknown letters change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);
};

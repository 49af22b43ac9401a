#pragma once

#include "model/QoIdChars.h"
#include "model/QoNumeric.h"

#include <juce_core/juce_core.h>

/** One modulatable value: the knob value plus two modulation slots (source and depth each).
    Written field by field on the thread that delivers a change, read by the engines on the
    audio thread; each field is a single aligned scalar. */
template <typename ValueType>
struct MyParam
{
    ValueType value {};
    ValueType modDepthA {};
    ValueType modDepthB {};
    int modSrcA = 0;
    int modSrcB = 0;
    bool isModulated = false;

    /** Stores v into the slot named by the ID's last character (0 value, 1/2 source/depth A,
        3/4 source/depth B); any other digit is ignored, a non-digit names the value. */
    void handleParamVals (const juce::String& id, ValueType v)
    {
        switch (qo::lastDigit (id))
        {
            case 0: value = v; return;
            case 1: modSrcA = qo::truncateToInt ((float) v); break;
            case 2: modDepthA = v; break;
            case 3: modSrcB = qo::truncateToInt ((float) v); break;
            case 4: modDepthB = v; break;
            default: return;
        }

        isModulated = (modSrcA >= 1 && modDepthA != ValueType {}) || (modSrcB >= 1 && modDepthB != ValueType {});
    }
};

#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

#include <array>
#include <atomic>

/** Settings of one gate-sequencer unit (type letter I). The step gates take their element from
    the property name's last digit: letter l addresses steps 0..9 and m adds 10. */
struct GateSeqData
{
    static constexpr int numSteps = 16;

    int gateTrack = 0;
    bool power = true;
    bool sync = true;
    int clockType = 0;
    MyParam<float> syncRate { 11.0f };
    MyParam<float> freeRate { 0.5f };
    int direction = 0;                    ///< running-direction mode
    bool reverse = false;
    int stepSize = 16;                    ///< the step-size selector
    MyParam<float> shuffle {};
    MyParam<float> probability { 1.0f };
    std::array<float, numSteps> stepGate {};
    /** Cell being played, -1 before the first: written by the engine [audio thread], read by
        the step grid's marker [message thread]. */
    std::atomic<int> dispStep { -1 };

    /** Stores one property value by field letter; unknown letters and step indices beyond the
        array change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);
};

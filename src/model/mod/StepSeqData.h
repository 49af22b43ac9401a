#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

#include <array>
#include <atomic>

/** Settings of one step-sequencer unit (type letter E). Step arrays take their element from the
    property name's last digit: letters l, q, s address steps 0..9 and m, r, t add 10. */
struct StepSeqData
{
    static constexpr int numSteps = 16;
    static constexpr int maxStepShape = 6;

    int gateTrack = 0;
    bool power = true;
    bool bipolar = false;
    bool sync = true;
    int clockType = 0;
    MyParam<float> syncRate { 11.0f };
    MyParam<float> freeRate { 0.5f };
    MyParam<float> shuffle {};
    MyParam<float> gate { 1.0f };         ///< step gate time
    MyParam<float> jitter {};
    MyParam<float> smooth {};
    MyParam<float> output { 1.0f };
    int rangeStart = 0;                   ///< first step of the running range; never above rangeEnd
    int rangeEnd = numSteps - 1;
    std::array<float, numSteps> stepValue {};
    std::array<bool, numSteps - 1> stepTie {};   ///< element i joins step i with step i + 1
    std::array<int, numSteps> stepShape {};      ///< 0..maxStepShape
    /** The first step of the run being played: stored by the engine [audio thread], polled by
        the step editor [message thread]; relaxed, as only the one value travels. */
    std::atomic<int> dispStep { 0 };

    /** Stores one property value by field letter; unknown letters and step indices beyond the
        arrays change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);
};

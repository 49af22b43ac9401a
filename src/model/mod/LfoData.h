#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

#include <atomic>

/** Settings of one LFO unit (type letter A), decoded from its unit tree; read by the LFO engine
    once per block. The display fields are written by the engine for the LFO panel. */
struct LfoData
{
    int gateTrack = 0;                 ///< 0 none, k: control-sequencer track k gates the unit
    bool power = true;
    bool bipolar = false;              ///< output -1..+1 instead of 0..1
    bool phi = false;                  ///< inverts the waveform
    bool exp = false;                  ///< squares the output
    bool sat = false;                  ///< saturates the output
    int waveform = 0;
    bool sync = false;                 ///< the rate follows the host tempo
    int clockType = 0;
    MyParam<float> syncRate { 8.0f };  ///< tempo division, read as its truncated integer
    MyParam<float> freeRate { 0.3f };  ///< normalised free rate
    MyParam<float> phase {};
    MyParam<float> offset { 0.5f };
    MyParam<float> smooth {};
    MyParam<float> level { 1.0f };
    /** Written by the engine after every block, read by the display without a lock. */
    std::atomic<float> dispPos { 0.0f };   ///< the running phase 0..1; no position is drawn while negative
    std::atomic<float> dispValue { 0.0f }; ///< the block's last output

    /** Stores one property value by field letter; unknown letters change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);
};

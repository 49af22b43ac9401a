#pragma once

#include "engine/filter/QoEngineValueDisplay.h"

/** Where the formant engine has moved the XY position (set point, modulation and rotary
    motion), each 0..1. */
struct FormantXySnapshot
{
    float x = 0.5f;
    float y = 0.5f;

    bool operator== (const FormantXySnapshot& other) const noexcept { return x == other.x && y == other.y; }
};

/** The formant panel's XY pad follows the moved position through here. */
class Filter_FormantDisplay : public QoEngineValueDisplay<FormantXySnapshot>
{
};

#pragma once

#include "model/MyParam.h"

#include <array>

/** The per-unit records of the filter section. Plain scalars and MyParams only, so the engines
    can read every field on the audio thread while the decoder writes it, field by field. */

/** One of the two units of the dual filter. */
struct DualFilterParams
{
    bool power = true;
    int mode = 0;  // 0 SVF, 1 ladder
    int type = 0;  // 0 LP, 1 BP, 2 HP
    int poles = 2; // 0..2, shown as 2, 3, 4 poles
    MyParam<float> cutoff { 1.0f };
    MyParam<float> reso;
    MyParam<float> morph;
    MyParam<float> drive;
};

/** One band (LOW, MID or HIGH) of the three-band crossover. */
struct XoverBandParams
{
    bool mute = false;
    bool solo = false;
    bool bypass = false;
    MyParam<float> drive;
    MyParam<float> haas;
    MyParam<float> pan { 0.5f };
    MyParam<float> level { 1.0f };
    MyParam<float> mix { 1.0f };
};

/** One of the four vowel units of the formant filter. */
struct FormantUnitParams
{
    bool morphOn = false;
    int vowelMode = 0;
    MyParam<float> vowel; // 0..4: A, E, I, O, U
    MyParam<float> morph;
    std::array<int, 3> morphVowels { 0, 1, 3 };
};

/** One of the five tuned resonators. Unit 0 holds the root pitch, the others an interval. */
struct ResonatorUnitParams
{
    bool power = true;
    MyParam<float> pitch { 24.0f };
    MyParam<float> fine { 0.5f };
    MyParam<float> pan { 0.5f };
    MyParam<float> gain { 0.5f };
};

#pragma once

#include "model/MyParam.h"

#include <juce_core/juce_core.h>

class FilterEngineData;

/** How a decoded value is stored into a field of FilterEngineData. */
enum class FilterFieldKind
{
    slots,          // MyParam: the ID's last digit names the slot
    flag,           // value > 0.5
    flagAboveZero,  // value > 0
    integer,        // truncated toward zero
    real,           // unchanged
    rangeLow,       // band-pass range, lower end; keeps the upper end above it
    rangeHigh,      // band-pass range, upper end; keeps the lower end below it
    crossoverMute,  // value > 0, and a mute switched on clears the band's solo
    crossoverSolo   // value > 0, and a solo switched on clears the other solos and its mute
};

/** The field one ID names, with the way its value is stored. */
struct FilterFieldTarget
{
    FilterFieldKind kind = FilterFieldKind::real;
    MyParam<float>* param = nullptr;
    bool* flag = nullptr;
    int* integer = nullptr;
    float* real = nullptr;
    int band = 0; // crossover band of a mute or solo
};

/** One row of the decoding table: the section digit and field letter of an ID, and the field
    they name. Rows with elementCount 0 ignore the ID's final digit (or, for MyParams, hand it
    on as the slot); the others take only the final digits firstElement .. firstElement +
    elementCount - 1 and pass that digit to locate. */
struct FilterFieldRow
{
    int section = 0;
    char letter = 0;
    int firstElement = 0;
    int elementCount = 0;
    FilterFieldTarget (*locate) (FilterEngineData&, int element) = nullptr;
};

/** The row that decodes (section, letter, final digit), or nullptr when the ID names no field. */
const FilterFieldRow* findFilterField (int section, juce::juce_wchar letter, int finalDigit) noexcept;

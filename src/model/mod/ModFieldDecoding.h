#pragma once

#include "model/QoNumeric.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

/** The decoding rules shared by the modulation records: how a unit digit, a field letter and a
    step index are taken from a property name, and how a property's value becomes a bool or an
    int. Property names look like "M_A3_j2": type letter at 2, unit digit at 3, field letter
    at 5, and the last character names a slot or a step. */
namespace qo::modfield
{
/** What a stored field asks the data model to announce beyond the stored value. */
enum class Effect
{
    none,
    bipolarSwitch, ///< a unit's or macro's bipolar switch: the rack and the editor refresh
    macroMode,     ///< a macro's mode: the rack refreshes its bipolar table
    macroCount     ///< a macro unit's shown count: the editor rebuilds the rack
};

inline bool toBool (float value) noexcept { return value > 0.5f; }

/** Truncation toward zero, saturating for damaged values (see qo::truncateToInt). */
inline int toInt (float value) noexcept { return qo::truncateToInt (value); }

/** Character `index` of `name`, counted in code points; 0 past the end of the name. */
inline juce::juce_wchar charAt (const juce::String& name, int index) noexcept
{
    return index < name.length() ? name[index] : 0;
}

/** A single digit's value; any other character counts as 0, like atoi on one character. */
inline int digitValue (juce::juce_wchar c) noexcept
{
    return (c >= '0' && c <= '9') ? (int) (c - '0') : 0;
}

inline int unitDigit (const juce::String& name) noexcept { return digitValue (charAt (name, 3)); }
inline juce::juce_wchar fieldLetter (const juce::String& name) noexcept { return charAt (name, 5); }
inline int lastDigit (const juce::String& name) noexcept { return digitValue (name.getLastCharacter()); }

/** Stores one element of a step array. Indices beyond the array can only come from a foreign
    or damaged file and are ignored. */
template <typename T, std::size_t N>
void storeStep (std::array<T, N>& steps, int index, T value) noexcept
{
    if (index >= 0 && index < (int) N)
        steps[(std::size_t) index] = value;
}
} // namespace qo::modfield

#pragma once

#include "model/QoIdChars.h"
#include "model/QoNumeric.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

/** The decoding rules shared by the modulation records: how a property's value becomes a bool
    or an int, and how a step is stored. Names are read with the helpers of QoIdChars.h. */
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

/** Stores one element of a step array. Indices beyond the array can only come from a foreign
    or damaged file and are ignored. */
template <typename T, std::size_t N>
void storeStep (std::array<T, N>& steps, int index, T value) noexcept
{
    if (index >= 0 && index < (int) N)
        steps[(std::size_t) index] = value;
}
} // namespace qo::modfield

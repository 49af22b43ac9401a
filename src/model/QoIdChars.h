#pragma once

#include <juce_core/juce_core.h>

/** How the data models read characters of a property or parameter name such as "M_A3_j2":
    type letter at 2, unit digit at 3, field letter at 5, and the last character names a slot or
    a step. Foreign or damaged names must never index past their end or yield a wild number. */
namespace qo
{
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
} // namespace qo

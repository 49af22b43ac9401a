#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/** What an FX unit panel's initialize() and prepareParams share about its controls: one row per
    control, in the panel's order (a panel keeps them as one static const std::vector<Control>),
    from which the defaults are written and the unit preset exclusions appended. [message thread] */
namespace FxUnitDefaults
{
struct Control
{
    /** The control's letter: its properties are head + letter + slot digit. */
    char letter;
    /** The value written to slot 0. */
    double value;
    /** Whether slots 1 to 4 (two modulation assignments) exist and are written as 0. */
    bool modulatable;
};

/** Writes, in this order and each as a double without undo (listeners hear every change at
    once): head + "0" = 0 (no track), "a0" = 1 (on), "z0" = 0 (not minimised), then for each
    control its value and, when modulatable, 0 for slots 1 to 4. */
void write (juce::ValueTree& unitTree, const juce::String& head, const std::vector<Control>& controls);

/** The controls' part of write(): each control's value and, when modulatable, 0 for slots 1 to 4,
    for a panel that writes a few values of its own between two groups of rows. */
void writeControls (juce::ValueTree& unitTree, const juce::String& head, const std::vector<Control>& controls);

/** Appends the suffixes letter + "1" .. "4" of every modulatable control, so that loading a unit
    preset keeps the unit's modulation assignments. */
void appendModSlotExclusions (std::vector<juce::String>& excluded, const std::vector<Control>& controls);
} // namespace FxUnitDefaults

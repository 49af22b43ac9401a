/*
 * Writes a unit's starting values into its tree, and lists the modulation suffixes a preset must
 * leave out, from the same control rows. The property names on both sides have to stay in step.
 */
#include "gui/fx/FxUnitDefaults.h"

namespace FxUnitDefaults
{
void write (juce::ValueTree& unitTree, const juce::String& head, const std::vector<Control>& controls)
{
    // The double parameter makes the tree store a double each time.
    const auto set = [&] (const juce::String& suffix, double value) { unitTree.setProperty (head + suffix, value, nullptr); };

    set ("0", 0.0);
    set ("a0", 1.0);
    set ("z0", 0.0);
    writeControls (unitTree, head, controls);
}

void writeControls (juce::ValueTree& unitTree, const juce::String& head, const std::vector<Control>& controls)
{
    for (const auto& control : controls)
    {
        const juce::String letter = juce::String::charToString (control.letter);
        // With head "x", a modulatable row { 'b', 0.5, true } writes xb0 = 0.5 and xb1 to xb4 =
        // 0.0; a row that is not modulatable writes xb0 only.
        unitTree.setProperty (head + letter + "0", control.value, nullptr);

        if (control.modulatable)
            for (int slot = 1; slot <= 4; ++slot)
                unitTree.setProperty (head + letter + juce::String (slot), 0.0, nullptr);
    }
}

void appendModSlotExclusions (std::vector<juce::String>& excluded, const std::vector<Control>& controls)
{
    for (const auto& control : controls)
        if (control.modulatable)
            for (int slot = 1; slot <= 4; ++slot)
                excluded.push_back (juce::String::charToString (control.letter) + juce::String (slot));
}
} // namespace FxUnitDefaults

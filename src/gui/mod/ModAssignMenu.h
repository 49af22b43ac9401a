#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The modulation-source assign menu that every modulatable knob offers: an item's id is the
    source channel + 2, so that the knob's choice r sets source r - 1 (channel r - 2). */
namespace ModAssignMenu
{
struct Item
{
    juce::String text;
    int id = 0;

    bool operator== (const Item& other) const { return text == other.text && id == other.id; }
};

/** The items for the rack order text: nothing for an empty rack; otherwise "Clear" (1), then
    each unit's outputs, units by ascending ModId: one item per single-output unit ("LFO1" ..),
    X and Y for the XY pads and 2D LFOs, and the four macros of a macro unit ("MACRO1".."MACRO4"
    for unit 40, "MACRO5".."MACRO8" for unit 41). */
std::vector<Item> itemsFor (const juce::String& rackText);

juce::PopupMenu build (const std::vector<Item>&);
} // namespace ModAssignMenu

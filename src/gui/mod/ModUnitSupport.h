#pragma once

#include "gui/rack/QoRackUnitPanelBase.h"

#include <initializer_list>
#include <utility>
#include <vector>

/** Small steps the five live-display modulator panels share. [message thread] */
namespace ModUnitSupport
{
/** One property a unit's initialize writes: head + suffix = value. */
using Initial = std::pair<const char*, double>;

/** Writes each value as a double, in order, through undo; nothing while the tree is invalid. */
inline void writeInitialValues (juce::ValueTree& unitTree, const juce::String& head, std::initializer_list<Initial> values,
                                juce::UndoManager* undo)
{
    if (! unitTree.isValid())
        return;
    for (const auto& [suffix, value] : values)
        unitTree.setProperty (head + suffix, value, undo);
}

inline void setEnabled (std::initializer_list<juce::Component*> components, bool on)
{
    for (auto* c : components)
        c->setEnabled (on);
}

inline void append (std::vector<juce::String>& list, std::initializer_list<const char*> suffixes)
{
    for (auto* s : suffixes)
        list.emplace_back (s);
}

inline void append (std::vector<juce::String>& list, const std::vector<juce::String>& suffixes)
{
    list.insert (list.end(), suffixes.begin(), suffixes.end());
}

/** The first step of a unit's layout: lays out the frame; while the unit is minimised its display
    is disabled and nothing else is placed (false), otherwise the display follows the power. */
inline bool layOutFrame (QoRackUnitPanelBase& unit, juce::Component& display)
{
    unit.resizedGlobalItems();
    if (unit.minimizeButton.getToggleState())
    {
        display.setEnabled (false);
        return false;
    }
    display.setEnabled (unit.powerButton.getToggleState());
    return true;
}

/** The content area the unit frame leaves, less the margin of 3 % of its height (1 to 12 px):
    x and width inside the margin, top below it and bottom on the last row. */
struct Content
{
    int m, left, innerW, top, bottom, avail;
};

inline Content contentOf (juce::Rectangle<int> area)
{
    Content c;
    c.m = juce::jlimit (1, 12, (int) (0.03f * (float) area.getHeight()));
    c.innerW = juce::jmax (area.getWidth() - 2 * c.m, 0);
    c.left = area.getX() + c.m;
    c.bottom = area.getY() + area.getHeight() - 1;
    c.top = juce::jmin (c.bottom, area.getY() + c.m);
    c.avail = c.bottom - c.top;
    return c;
}
} // namespace ModUnitSupport

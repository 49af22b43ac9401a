/*
 * Keeps a list of marked component addresses, which the hover test consults before asking JUCE for
 * the real mouse state.
 */
#include "gui/laf/QoHover.h"

namespace QoHover
{
namespace
{
juce::Array<const juce::Component*>& markedComponents()
{
    static juce::Array<const juce::Component*> marked;
    return marked;
}
} // namespace

bool isHovered (const juce::Component& component)
{
    return markedComponents().contains (&component) || component.isMouseOverOrDragging (false);
}

ScopedHover::ScopedHover (const juce::Component& component) : marked (component)
{
    markedComponents().add (&marked);
}

ScopedHover::~ScopedHover()
{
    // Removes a single entry, so a component marked twice stays hovered until both marks end.
    markedComponents().removeFirstMatchingValue (&marked);
}
} // namespace QoHover

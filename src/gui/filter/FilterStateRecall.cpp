/*
 * Reads stored filter values as finite numbers and applies them to toggles and selectors as clicks
 * would.
 */
#include "gui/filter/FilterStateRecall.h"

#include <cmath>

namespace FilterStateRecall
{
float read (const juce::ValueTree& tree, const juce::String& id, float fallback)
{
    const auto* value = tree.getPropertyPointer (juce::Identifier (id));
    if (value == nullptr)
        return fallback;
    const auto v = (float) value->toString().getDoubleValue();
    // A NaN or an overflow to infinity becomes 0, not the fallback, which is kept for missing
    // properties.
    return std::isfinite (v) ? v : 0.0f;
}

void setToggle (juce::Button& button, float v)
{
    button.setToggleState (v > 0.5f, juce::sendNotification);
}

void setChoice (QoSelectorButtons& selector, float v)
{
    const auto index = juce::jlimit (0, selector.getNumButtons() - 1, (int) v);
    selector.getButton (index).setToggleState (true, juce::sendNotification);
}
} // namespace FilterStateRecall

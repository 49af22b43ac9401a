#pragma once

#include "gui/widgets/QoSelectorButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** How the filter editors read a stored main-filter state back: every value goes into the control
    bound to its ID, with notification, so the bindings write the parameters and properties as a
    user's edit would. [message thread] */
namespace FilterStateRecall
{
/** The property id of tree as a number: fallback when missing, the leading decimal number of its
    text otherwise (0 for text that is no number, and for a number too large for a float),
    narrowed to single precision. */
float read (const juce::ValueTree& tree, const juce::String& id, float fallback);

/** The button on when v is above 0.5, with click and state notification. */
void setToggle (juce::Button&, float v);

/** Button trunc(v), held to the selector's buttons, switched on as a click would. */
void setChoice (QoSelectorButtons&, float v);
} // namespace FilterStateRecall

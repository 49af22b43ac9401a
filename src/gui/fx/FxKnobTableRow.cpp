/*
 * Binds a knob from one table row, attaching the parameter first and then adding the row's
 * optional extras.
 */
#include "gui/fx/FxKnobTableRow.h"

#include "gui/laf/QoLafProperties.h"

namespace FxKnobTableRows
{
void bind (QoModulatableKnob& knob, const FxKnobTableRow& row, juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head)
{
    knob.prepareParams (unitTree, attacher, head + juce::String::charToString (row.letter), row.defaultValue, { 0.0, 1.0 }, {});
    // A null text skips the assignment, so the slider's current value-text function stays.
    if (row.text != nullptr)
        knob.valueSlider.textFromValueFunction = row.text;
    if (row.bipolar)
        knob.valueSlider.getProperties().set (QoLafProps::biflag, 1.0);
}
} // namespace FxKnobTableRows

/*
 * Turns one data row into a captioned knob in two steps: make() sets the looks and bind() attaches
 * the parameter.
 */
#include "gui/fx/FxKnobRow.h"

#include "gui/laf/QoLafProperties.h"

void FxKnobRow::make (FxPanelMakers& make, juce::Label& label, QoModulatableKnob& knob, float captionSize, double textSize) const
{
    make.label (label, caption, make.textColour(), captionSize);
    make.knob (knob, caption, textSize);
    knob.valueSlider.setTooltip (tooltip);
}

void FxKnobRow::bind (QoModulatableKnob& knob, juce::ValueTree unitTree, const juce::String& head, QoParamAttacher& attacher) const
{
    knob.prepareParams (unitTree, attacher, head + juce::String::charToString (letter), defaultValue, { 0.0, 1.0 }, {});
    // A row that is not bipolar leaves the property untouched rather than clearing it.
    if (bipolar)
        knob.valueSlider.getProperties().set (QoLafProps::biflag, 1.0);
    // A null text keeps whatever value-text function the slider has at this point.
    if (text != nullptr)
        knob.valueSlider.textFromValueFunction = text;
}

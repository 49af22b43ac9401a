/*
 * Sets up a two-button waveform selector on top of the shared selector base, which does the layout
 * and tree binding.
 */
#include "gui/widgets/ChorusWaveButton.h"

ChorusWaveButton::ChorusWaveButton (bool)
    : QoSelectorButtons ({ "Sin", "Tri" }, { "Selects the waveform of the modulation signal" })
{
    setButtonLook (*buttonLaf);
    const auto& c = theme->colour;
    setButtonColours (c[16], c[7], c[19], c[18]);
    connectEdges (false);
}

ChorusWaveButton::~ChorusWaveButton()
{
    // Must run here, because buttonLaf is released before the base class destroys its buttons.
    clearButtonLooks();
}

void ChorusWaveButton::resized()
{
    layoutRow (0.49f, 2, 1);
}

void ChorusWaveButton::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id, float defaultIndex)
{
    bindToTree (tree, attacher, id, defaultIndex, 2.0);
}

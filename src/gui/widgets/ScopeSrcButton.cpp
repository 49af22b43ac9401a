/*
 * Offers a two-way choice, L as index 0 and R as 1, on the shared selector mechanism. The
 * constructor only dresses the buttons the base has built; prepareParams() then binds and lights
 * them.
 */
#include "gui/widgets/ScopeSrcButton.h"

#include "gui/laf/QoLafProperties.h"

ScopeSrcButton::ScopeSrcButton() : QoSelectorButtons ({ "L", "R" }, { "Selects the source signal" })
{
    setButtonLook (*buttonLaf);
    const auto& c = theme->colour;
    setButtonColours (c[3].brighter (0.1f), c[5].darker (0.2f), c[3].darker (0.2f), juce::Colour (0xff121212));
    connectEdges (false);
    for (auto& b : buttons)
    {
        b->getProperties().set (QoLafProps::fontsize, 0.9);
        b->getProperties().set (QoLafProps::cornerfactor, 2.0);
        b->getProperties().set (QoLafProps::bgcolor, juce::String::toHexString ((int) c[5].getARGB()));
        b->getProperties().set (QoLafProps::outlinecolor, juce::String::toHexString ((int) c[7].getARGB()));
    }
}

ScopeSrcButton::~ScopeSrcButton()
{
    clearButtonLooks();
}

void ScopeSrcButton::resized()
{
    // At width 102, W is 100 and each button 49 wide, so they start at x 2 and 51.
    layoutRow (0.49f, 2, 1);
}

void ScopeSrcButton::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, const juce::String& id)
{
    bindToTree (tree, attacher, id, 0.0f, 1.0);
}

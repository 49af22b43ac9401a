/*
 * Sets up a two-by-two block of selector buttons for choosing one of four waves. The constructor
 * gives the buttons their shared look, colours and per-button drawing properties, prepareParams()
 * ties the selection to a tree property, and resized() lays them out. Selection itself is left to
 * the base class, and the button index is the stored value, so the order of the names matters.
 */
#include "gui/fx/TrePanWaveButton.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
// Colours are stored in the component properties as ARGB hex text.
juce::String trePanHex (juce::Colour c) { return juce::String::toHexString ((int) c.getARGB()); }
} // namespace

TrePanWaveButton::TrePanWaveButton()
    : QoSelectorButtons ({ "Sin", "Tri", "ExpLog", "Down" }, { juce::String() })
{
    const auto& c = theme->colour;
    using T = QoVorbel4_ColorTheme;
    setButtonLook (*buttonLaf);
    setButtonColours (c[T::accent].brighter (0.1f), c[T::knobBg].darker (0.2f), c[T::accent].darker (0.2f), juce::Colour (0xff121212));

    // Each button joins its neighbours in the square.
    using B = juce::Button;
    // Listed by button index, which must match the positions in resized(): 0 is top left, so it
    // joins to the right and below.
    const int edges[numWaves] { B::ConnectedOnRight | B::ConnectedOnBottom, B::ConnectedOnLeft | B::ConnectedOnBottom,
                                B::ConnectedOnRight | B::ConnectedOnTop, B::ConnectedOnLeft | B::ConnectedOnTop };
    for (int i = 0; i < numWaves; ++i)
    {
        auto& b = getButton (i);
        b.getProperties().set (QoLafProps::fontsize, (double) 0.78f);
        b.getProperties().set (QoLafProps::cornerfactor, 2.0);
        b.getProperties().set (QoLafProps::bgcolor, trePanHex (c[T::knobBg]));
        b.getProperties().set (QoLafProps::outlinecolor, trePanHex (c[T::controlBg]));
        b.setConnectedEdges (edges[i]);
    }
}

TrePanWaveButton::~TrePanWaveButton()
{
    // buttonLaf is a member of this class and is released before the base class is destroyed, so
    // the looks are cleared while it still exists.
    clearButtonLooks();
}

void TrePanWaveButton::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, const juce::String& id)
{
    bindToTree (tree, attacher, id, 0.0f, (double) (numWaves - 1));
}

void TrePanWaveButton::resized()
{
    // A one-pixel frame; the right column and the bottom row take the odd pixel.
    const int w = juce::jmax (getWidth(), 2) - 2, h = juce::jmax (getHeight(), 2) - 2;
    // A width of 41 leaves w = 39, so the left column gets 19 pixels and the right one 20.
    const int cw = juce::jmin (w, (int) ((float) w * 0.5f)), rh = juce::jmin (h, (int) ((float) h * 0.5f));
    getButton (0).setBounds (1, 1, cw, rh);
    getButton (1).setBounds (1 + cw, 1, w - cw, rh);
    getButton (2).setBounds (1, 1 + rh, cw, h - rh);
    getButton (3).setBounds (1 + cw, 1 + rh, w - cw, h - rh);
}

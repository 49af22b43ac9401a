/*
 * Paints a button in the two passes JUCE makes on each repaint: the background pass draws the box,
 * and the text pass lays an icon or a pair of signs over it. The caption ties the passes together,
 * since both test it against the same constants, so the diagonal and the signs for "Bi" appear on
 * the same button. A caption with neither an icon row nor special handling gets a box and no
 * content. Neither pass keeps state, so a change of caption or toggle shows at the next repaint.
 */
#include "gui/laf/buttons/QoCLAF_LfoButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

namespace
{
const juce::String bipolar ("Bi"), inactive ("----"), sideChain ("SC"), linear ("Lin");

struct CaptionIcon
{
    const char* caption;
    QoIconId icon;
};

// Compared whole and case-sensitively, first match wins; "SC" picks its icon by toggle state.
const CaptionIcon captionIcons[] = {
    { "Sync", QoIconId::svgMetronome }, { "Phi", QoIconId::svgPhi },       { "Exp", QoIconId::svgExp },
    { "Sat", QoIconId::svgSat },        { "SC", QoIconId::svgSc },         { "Lin", QoIconId::svgInterpLin },
    { "Ext", QoIconId::svgExtIn },      { "Open", QoIconId::svgOpenNew },  { "Close", QoIconId::svgClose },
    { "Connect", QoIconId::svgConnect }, { "Trash", QoIconId::svgTrash }, { "Dice", QoIconId::svgDice },
    { "Add", QoIconId::svgAdd },        { "xfb", QoIconId::svgCross },     { "inv", QoIconId::svgInv },
    { "pingpong", QoIconId::svgPingPong }, { "duck", QoIconId::svgDuck },
};
} // namespace

void QoCLAF_LfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    const auto& caption = button.getButtonText();
    const bool enabled = button.isEnabled();
    const bool blocked = ! enabled || caption == inactive;
    const auto r = pixelBox (button);
    const auto onColour = colour (button, juce::TextButton::buttonOnColourId);

    auto path = roundedBox (r, 1.8f);
    if (caption == bipolar)
    {
        // The bipolar diagonal, bottom left to top right, 10 % of the box height in from its sides.
        const auto d = 0.1f * r.getHeight();
        const auto inner = shrunk (r, d);
        // A subpath of its own keeps the diagonal from joining the box outline. A single line has
        // no area, so the fill below ignores it, while the outline and the hover ring both trace
        // it.
        path.startNewSubPath (inner.getBottomLeft());
        path.lineTo (inner.getTopRight());
    }

    if (enabled && button.getToggleState())
        fill (g, path, onColour);
    // Drawn after the fill, which would otherwise cover the inner half of the line; the wider
    // hover ring then goes on top.
    stroke (g, path, QoLafProps::readColour (button, QoLafProps::outlinecolor, juce::Colour (0xff808080)), 1.0f);
    if (highlighted && ! blocked)
        stroke (g, path, onColour, 2.0f);
}

void QoCLAF_LfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    const auto& caption = button.getButtonText();
    auto ink = colour (button, caption != inactive && isOn (button) ? juce::TextButton::textColourOnId
                                                                    : juce::TextButton::textColourOffId);
    if (button.isMouseOver())
        ink = ink.darker (0.2f);

    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // Truncated to whole pixels: a height of 30 gives 3.6, so t is 3 and the area runs from y = 3
    // for 24 pixels.
    const int t = (int) (0.12f * h);
    const juce::Rectangle<float> area (0.0f, (float) t, w, juce::jmax (h - 2.0f * (float) t, 0.0f));

    if (caption == bipolar)
    {
        const auto signs = shrunk (area, 0.1f * area.getHeight());
        // The two sign boxes overlap in height but not in width. With signs 20 high, "+" takes 0
        // to 12 in the left half and "-" takes 8 to 20 in the right half, which puts them on
        // either side of the rising diagonal.
        const auto half = signs.getWidth() / 2.0f, signHeight = 0.6f * signs.getHeight();
        QoCLAF_Base::drawText (g, "+", "Bold", { signs.getX(), signs.getY(), half, signHeight }, 1.9f, ink, juce::Justification::centred);
        QoCLAF_Base::drawText (g, "-", "Bold", { signs.getX() + half, signs.getY() + 0.4f * signs.getHeight(), half, signHeight }, 2.5f, ink,
                               juce::Justification::centred);
        return;
    }

    for (const auto& row : captionIcons)
    {
        if (caption != row.caption)
            continue;

        auto iconArea = area;
        // This inset is taken from the width, unlike the one for "Lin", so a wider button shrinks
        // the "SC" icon area more.
        if (caption == sideChain)
            iconArea = shrunk (area, 0.06f * area.getWidth());
        else if (caption == linear)
            iconArea = shrunk (area, 0.1f * area.getHeight());

        const auto id = caption == sideChain && button.getToggleState() ? QoIconId::svgSc2 : row.icon;
        fill (g, fitted (icons->get (id), iconArea), ink);
        return;
    }
}

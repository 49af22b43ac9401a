/*
 * Paints six kinds of text label. Four go through drawSteeredText, which takes face and size from
 * the label's properties, and they differ in what lies behind the text and in how a disabled label
 * looks: the two plain ones fade it, the other two leave the text out. The tooltip and menu labels
 * use fixed faces and ignore those properties.
 */
#include "gui/laf/QoCLAF_TextLabels.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
juce::Rectangle<float> boundsOf (const juce::Label& label)
{
    return label.getLocalBounds().toFloat();
}

// The local bounds shrunk by half a pixel on every side, never below zero size.
juce::Rectangle<float> halfPixelInside (const juce::Label& label)
{
    // A label of 100 by 20 gives a box of 99 by 19 at (0.5, 0.5), which leaves room for a thin
    // outline to be stroked without being clipped.
    return { 0.5f, 0.5f, juce::jmax ((float) label.getWidth() - 1.0f, 0.0f),
             juce::jmax ((float) label.getHeight() - 1.0f, 0.0f) };
}

juce::Colour textColour (const juce::Label& label)
{
    return label.findColour (juce::Label::textColourId);
}

// The text of the four property-steered classes, in the colour given.
void drawSteeredText (juce::Graphics& g, juce::Label& label, juce::Colour colour, bool squeezeLess)
{
    const auto face = QoLafProps::readText (label, QoLafProps::fontface, "Medium");
    const auto factor = QoLafProps::readNumber (label, QoLafProps::fontsize, 0.6f);
    (squeezeLess ? QoCLAF_Base::drawText2 : QoCLAF_Base::drawText) (g, label.getText(), face, boundsOf (label), factor,
                                                                  colour, label.getJustificationType());
}

void drawPlainLabel (juce::Graphics& g, juce::Label& label)
{
    // withAlpha replaces the colour's own alpha, so a translucent text colour becomes opaque on an
    // enabled label.
    drawSteeredText (g, label, textColour (label).withAlpha (label.isEnabled() ? 1.0f : 0.38f), false);
}
} // namespace

void QoCLAF_Label::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawPlainLabel (g, label);
}

void QoCLAF_LabelNoBg::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawPlainLabel (g, label);
}

void QoCLAF_Label2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Only the value 1 turns the frame on. It is drawn before the enabled test, so a disabled
    // label keeps its frame.
    if (QoLafProps::readFlag (label, QoLafProps::outline, 0) == 1)
    {
        g.setColour (juce::Colour (0xff808080));
        g.drawRoundedRectangle (halfPixelInside (label), 2.0f, 0.5f);
    }

    if (label.isEnabled())
        drawSteeredText (g, label, textColour (label).withAlpha (1.0f), true);
}

void QoCLAF_MacroLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (halfPixelInside (label), 1.0f);

    if (label.isEnabled())
        drawSteeredText (g, label, textColour (label).withAlpha (1.0f), true);
}

void QoCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto h = (float) label.getHeight();
    // The text area leaves out the top tenth, which moves the text slightly down: at h 20 it runs
    // from 2 to 20.
    const juce::Rectangle<float> area (0.0f, 0.1f * h, (float) label.getWidth(), juce::jmax (h - 0.1f * h, 0.0f));
    drawText (g, label.getText(), "Regular", area, 0.79f, textColour (label).withAlpha ((juce::uint8) 0xb2),
              label.getJustificationType());
}

juce::Font QoCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    // drawLabel does not use this font; it sets its own face and size factor.
    return label.getFont();
}

void QoCLAF_MenuLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (boundsOf (label), 3.0f);

    g.setFont (juce::Font ("SemiBold", 0.9f * (float) label.getHeight(), juce::Font::bold));
    g.setColour (textColour (label));
    // Long text stays on one line and may be squeezed to half its width.
    g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(), 1, 0.5f);
}

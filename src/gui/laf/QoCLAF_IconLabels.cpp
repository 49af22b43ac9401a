/*
 * Draws labels as upright text or as icons in the label's text colour. The two vertical labels
 * share one routine that lays the text out horizontally and turns its outline. The two icon labels
 * fit a library icon into the label through fillIconIn, one choosing it by the label's text and
 * the other using a fixed one.
 */
#include "gui/laf/QoCLAF_IconLabels.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
void drawVerticalText (juce::Graphics& g, juce::Label& label)
{
    const auto w = (float) label.getWidth(), h = (float) label.getHeight();
    // Sized from the width, because after the turn the height of the letters runs across the
    // label.
    const juce::Font font (QoLafProps::readText (label, QoLafProps::fontface, "SemiBold"),
                           QoLafProps::readNumber (label, QoLafProps::fontsize, 0.6f) * w, juce::Font::bold);

    // Laid out horizontally in a box ten widths long centred on the label, then turned.
    juce::GlyphArrangement glyphs;
    // At a width of 20 the box runs from x -90 to 110, its middle at the label's own, 10. Text
    // longer than those 200 pixels is squeezed, to a hundredth if need be.
    glyphs.addFittedText (font, label.getText(), -4.5f * w, 0.0f, 10.0f * w, h, label.getJustificationType(), 1, 0.01f);
    juce::Path outline;
    glyphs.createPath (outline);
    // Three quarters of a turn clockwise makes the text read from bottom to top, so left
    // justification becomes the lower end.
    outline.applyTransform (juce::AffineTransform::rotation (1.5f * juce::MathConstants<float>::pi, w / 2.0f, h / 2.0f));

    // withAlpha replaces the colour's own alpha, so an enabled label draws opaque even in a
    // translucent colour.
    g.setColour (label.findColour (juce::Label::textColourId).withAlpha (label.isEnabled() ? 1.0f : 0.38f));
    g.fillPath (outline);
}

// Fills a copy of the icon fitted into the area, proportions kept and centred; left in its own
// units when the area or the icon has no size.
void fillIconIn (juce::Graphics& g, juce::Path icon, juce::Rectangle<float> area, juce::Colour colour)
{
    icon.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
    g.setColour (colour);
    g.fillPath (icon);
}
} // namespace

void QoCLAF_VerticalLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawVerticalText (g, label);
}

void QoCLAF_VerticalLabelNoBg::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawVerticalText (g, label);
}

void QoCLAF_SvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (! label.isEnabled())
        return;

    struct NamedIcon { const char* text; QoIconId id; };
    static constexpr NamedIcon namedIcons[] = { { "Down", QoIconId::svgDown }, { "Up", QoIconId::svgUp },
                                                { "Duck", QoIconId::svgDuck } };

    // The match is exact, including case; with other text nothing is drawn.
    const auto text = label.getText();
    for (const auto& named : namedIcons)
        if (text == named.text)
        {
            // The margin follows the height on all four sides: a label of 60 x 20 leaves 56 x 16
            // for the icon.
            const auto w = (float) label.getWidth(), h = (float) label.getHeight(), margin = 0.1f * h;
            const juce::Rectangle<float> area (margin, margin, juce::jmax (w - 2.0f * margin, 0.0f),
                                               juce::jmax (h - 2.0f * margin, 0.0f));
            fillIconIn (g, icons->get (named.id), area, label.findColour (juce::Label::textColourId));
            return;
        }
}

void QoCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Text and enabled state play no part here.
    fillIconIn (g, icons->get (QoIconId::infoSvgData), label.getLocalBounds().reduced (1).toFloat(),
                label.findColour (juce::Label::textColourId).withAlpha ((juce::uint8) 0xe6));
}

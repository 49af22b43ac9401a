/*
 * Paints five horizontal slider styles from the pixel positions that JUCE passes to
 * drawLinearSlider, so no value is converted here. The three two-value styles read the lower and
 * upper positions, and the two single-thumb styles read sliderPos and share the track,
 * thumb-position and thumb-colour helpers. Within each method the draw order is the layering, with
 * later shapes covering earlier ones. No paint stores anything, so one instance can serve many
 * sliders.
 */
#include "gui/laf/QoCLAF_LinearSliders.h"

#include "gui/laf/QoHover.h"

namespace
{
void strokeLine (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float thickness, juce::Colour colour)
{
    juce::Path line;
    line.startNewSubPath (from);
    line.lineTo (to);
    g.setColour (colour);
    g.strokePath (line, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// The horizontal sliders' track line across the slider rectangle, 0.1 of its height thick.
void drawTrackLine (juce::Graphics& g, const juce::Slider& slider, int x, int y, int width, int height)
{
    const auto centreY = (float) y + (float) height / 2.0f;
    strokeLine (g, { (float) x, centreY }, { (float) (x + width), centreY }, 0.1f * (float) height,
                slider.findColour (juce::Slider::rotarySliderOutlineColourId));
}

// The thumb's centre: the value's position, kept 0.07 of the slider's width away from its ends.
float thumbCentre (const juce::Slider& slider, float sliderPos)
{
    // Tests the lower bound first, then caps the upper one. In a slider 200 wide the centre stays
    // between 14 and 186: a position of 5 becomes 14, 100 stays, and 195 becomes 186.
    const auto width = (float) slider.getWidth();
    return sliderPos < 0.07f * width ? 0.07f * width : juce::jmin (sliderPos, 0.93f * width);
}

juce::Colour thumbColour (const juce::Slider& slider, bool hovered)
{
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    return hovered ? thumb.brighter (0.5f) : thumb;
}
} // namespace

//==============================================================================
QoCLAF_RangeSlider::~QoCLAF_RangeSlider() = default;

// Layers the bar first, then the grips and edge lines in the background colour, which makes them
// look cut out of the bar. A disabled slider skips the bar but still gets the grips and lines.
void QoCLAF_RangeSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float, float minSliderPos,
                                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (height < 4)
        return;

    const auto h = (float) height;
    const auto radius = (float) getSliderThumbRadius (slider);
    const auto side = 2.0f * radius;
    // A third of the height is kept free above and below each grip: at height 20 the inset is 6.6
    // and the grip 6.8 tall. The edge line is one pixel wide, or the thumb's width if that is
    // less.
    const auto inset = 0.33f * h, edge = juce::jmin (side, 1.0f);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    // The bar runs from the lower thumb's outer side to the upper thumb's outer side. With a
    // radius of 8 and positions 50 and 120 it covers 42 to 128.
    const juce::Rectangle<float> bar (minSliderPos - radius, 0.0f, (maxSliderPos + radius) - (minSliderPos - radius), h);
    if (bar.getWidth() > 2.0f && slider.isEnabled())
    {
        g.setColour (slider.findColour (juce::Slider::thumbColourId).withAlpha ((juce::uint8) (QoHover::isHovered (slider) ? 0xff : 0x99)));
        g.fillRoundedRectangle (bar, 2.0f);
        g.setColour (background);
        g.drawRoundedRectangle (bar, 2.0f, 1.0f);
    }

    g.setColour (background);
    // The same inset is taken from the thumb's left and right, which keeps the grip centred on its
    // position. The sizes stop at 0 when the thumb is narrower than two insets.
    for (auto position : { minSliderPos, maxSliderPos })
        g.fillRect (juce::Rectangle<float> (position - radius + inset, inset, juce::jmax (side - 2.0f * inset, 0.0f),
                                            juce::jmax (h - 2.0f * inset, 0.0f)));

    // Both lines lie just inside their thumbs, on the sides that face each other. With a radius of
    // 8 and positions 50 and 120 they cover 57 to 58 and 112 to 113.
    g.fillRect (juce::Rectangle<float> (minSliderPos + radius - edge, 0.0f, edge, h));
    g.fillRect (juce::Rectangle<float> (maxSliderPos - radius, 0.0f, edge, h));
}

//==============================================================================
QoCLAF_RangeSlider2::~QoCLAF_RangeSlider2() = default;

void QoCLAF_RangeSlider2::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float, float minSliderPos,
                                            float maxSliderPos, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto h = (float) height;
    const auto centreY = (float) y + 0.5f * h;
    // The thick line stops growing at 6 pixels, reached at height 24, and the thin one never drops
    // below one pixel. Height 20 gives 5 and 1.5.
    const auto thick = juce::jmin (0.25f * h, 6.0f);
    const auto thin = juce::jmax (1.0f, juce::jmin (thick, 0.075f * h));
    // In a horizontal slider 0.4 of the height exceeds the thick line's 0.25, so the shift equals
    // thick and centres the lower arrow on its value.
    const auto lowerShift = juce::jmin (0.4f * (float) (slider.isHorizontal() ? height : width), thick);

    strokeLine (g, { (float) x, centreY }, { (float) (x + width), centreY }, thin, slider.findColour (juce::Slider::backgroundColourId));

    // A disabled slider keeps only the thin background line drawn above.
    if (! slider.isEnabled())
        return;

    strokeLine (g, { minSliderPos, centreY }, { maxSliderPos, centreY }, thick, slider.findColour (juce::Slider::trackColourId));

    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    // Each arrow box is two line thicknesses square and meets the centre line, unless the limits
    // push it back inside. At y 0 and height 40 the boxes span 8 to 20 and 20 to 32. The last
    // argument picks the direction, 2 for down and 4 for up.
    drawPointer (g, minSliderPos - lowerShift, juce::jmax (0.0f, centreY - 2.0f * thick), 2.0f * thick, thumb, 2);
    drawPointer (g, maxSliderPos - thick, juce::jmin (centreY, (float) (y + height) - 2.0f * thick), 2.0f * thick, thumb, 4);
}

//==============================================================================
QoCLAF_XoverSlider::~QoCLAF_XoverSlider() = default;

void QoCLAF_XoverSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float minSliderPos, float maxSliderPos,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (! slider.isEnabled())
        return;

    const auto w = (float) slider.getWidth(), h = (float) slider.getHeight();
    // Markers scale with the slider: at width 300 and height 40 one is 9 wide, its bar 20 tall and
    // its tip 20 below that.
    const auto markerWidth = juce::jmax (0.03f * w, 0.0f), half = markerWidth / 2.0f;

    // Both markers go into one path and are filled once, so a translucent thumb colour is not laid
    // on twice where they overlap.
    juce::Path markers;
    for (auto position : { minSliderPos, maxSliderPos })
    {
        markers.addRectangle (position - half, 0.0f, markerWidth, h / 2.0f);
        markers.addTriangle (position - half, h / 2.0f, position + half, h / 2.0f, position, h);
    }

    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (markers);
}

//==============================================================================
QoCLAF_HoriSlider::~QoCLAF_HoriSlider() = default;

void QoCLAF_HoriSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool hovered = QoHover::isHovered (slider);
    drawTrackLine (g, slider, x, y, width, height);

    if (! slider.isEnabled())
        return;

    // At height 20 the thumb is 15 across, or 19.8 while hovered.
    const auto diameter = 0.3f * (float) height * (hovered ? 3.3f : 2.5f);
    const auto thumb = juce::Rectangle<float> (diameter, diameter).withCentre ({ thumbCentre (slider, sliderPos), (float) y + (float) height / 2.0f });
    g.setColour (thumbColour (slider, hovered));
    g.fillEllipse (thumb);
    g.setColour (juce::Colour (0x90292929));
    g.drawEllipse (thumb, 1.0f);
}

//==============================================================================
QoCLAF_HoriSlider2::~QoCLAF_HoriSlider2() = default;

void QoCLAF_HoriSlider2::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool hovered = QoHover::isHovered (slider);
    // Covers everything in the clip region, so it has to come before the track and thumb.
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    drawTrackLine (g, slider, x, y, width, height);

    if (! slider.isEnabled())
        return;

    const auto thumbWidth = 0.3f * (float) height;
    // The cast drops the fraction: a slider 22 high gives a thumb 13 tall, or 22 while hovered.
    const auto thumbHeight = (float) (int) ((hovered ? 1.0f : 0.6f) * (float) slider.getHeight());
    g.setColour (thumbColour (slider, hovered));
    g.fillRect (juce::Rectangle<float> (thumbWidth, thumbHeight).withCentre ({ thumbCentre (slider, sliderPos), (float) y + (float) height / 2.0f }));
}

/*
 * Paints the bars of the two step editors. QoCLAF_MSlider builds its outlines once in the
 * constructor, in a 100 by 1000 box, and each paint picks one, stretches a copy to the bar's
 * place, strokes it and fills part of it. QoCLAF_MSliderTp needs no stored shapes and builds a
 * rounded bar per paint. In both, a bar above the centre is measured from the thumb position, and
 * one below it from the slider's value.
 */
#include "gui/laf/QoCLAF_StepSliders.h"

#include "gui/laf/KnobPathHelper.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
// The shape arrives by value, so the stored outline stays as it was. Proportions are not kept, and
// the scale divides by the shape's own bounds, which therefore must not be empty.
juce::Path fittedInto (juce::Path shape, float x, float y, float width, float height)
{
    shape.applyTransform (shape.getTransformToScaleToFit (x, y, width, height, false));
    return shape;
}

// A falling (or rising) outline: three corners, then back to the start along a straight line or
// a quadratic curve through the control point. Left open: the last segment ends on the start.
juce::Path slope (bool rising, const juce::Point<float>* control)
{
    // Since y grows downwards, the falling shape is high at the left: (100,1000), (0,1000), (0,0)
    // and back. The rising one is its mirror image: (100,0), (100,1000), (0,1000) and back.
    const juce::Point<float> start (100.0f, rising ? 0.0f : 1000.0f);
    juce::Path path;
    path.startNewSubPath (start);
    path.lineTo (rising ? 100.0f : 0.0f, 1000.0f);
    path.lineTo (0.0f, rising ? 1000.0f : 0.0f);

    if (control != nullptr)
        path.quadraticTo (*control, start);
    else
        path.lineTo (start);

    return path;
}
} // namespace

//==============================================================================
QoCLAF_MSlider::QoCLAF_MSlider()
{
    // The first curve of each pair is pulled towards the shape's square corner and sags; the
    // second is pulled away from it and bulges. Control points count towards a path's bounds, so
    // they must stay inside the box or fittedInto would scale the shape wrongly.
    const juce::Point<float> downCurve (0.0f, 800.0f), downCurve2 (100.0f, 200.0f), upCurve (100.0f, 800.0f), upCurve2 (0.0f, 200.0f);

    // The index is the number read from the "shape" property, so reordering these entries would
    // change how stored steps look.
    shapePaths[0].addRectangle (0.0f, 0.0f, 100.0f, 1000.0f);
    shapePaths[1] = slope (false, nullptr);
    shapePaths[2] = slope (false, &downCurve);
    shapePaths[3] = slope (false, &downCurve2);
    shapePaths[4] = slope (true, nullptr);
    shapePaths[5] = slope (true, &upCurve);
    shapePaths[6] = slope (true, &upCurve2);
}

QoCLAF_MSlider::~QoCLAF_MSlider() = default;

void QoCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int, int y, int width, int height, float sliderPos, float, float,
                                       juce::Slider::SliderStyle, juce::Slider& slider)
{
    using namespace QoLafProps;
    // A slider without these properties is drawn as a flat, full-width, fully filled bar growing
    // from the bottom.
    const auto gate = readNumber (slider, QoLafProps::gate, 1.0f);
    const auto output = readNumber (slider, QoLafProps::output, 1.0f);
    const bool bipolar = readFlag (slider, biflag, 0) == 1;
    const auto connected = readNumber (slider, numconnect, 0.0f);
    // "shape" comes from stored state: a number outside the table is held to its nearest end.
    const auto& shape = shapePaths[(size_t) juce::jlimit (0, numShapes - 1, readFlag (slider, QoLafProps::shape, 0))];

    const auto W = (float) slider.getWidth(), H = (float) slider.getHeight();
    g.setColour (juce::Colour (0xff282828));
    g.fillRect (juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (0.0f, W - 1.0f), juce::jmax (0.0f, H - 1.0f)));

    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    g.setColour ((slider.isEnabled() ? thumb : thumb.darker (2.5f)).withAlpha ((juce::uint8) 0xe6));

    // A gate below 1 takes off part of the width: half of it for a lone step, less for a step
    // tied on to the following ones.
    const auto w = (float) width;
    // At a width of 40 and a gate of 0.5, a lone step can lose 20 pixels and is drawn 30 wide;
    // with connected at 1 the share is 0.25, so it can lose 10 and is drawn 35 wide.
    const auto share = connected > 0.0f ? 0.5f / (connected + 1.0f) : 0.5f;
    const auto shortening = juce::jmin (share * w, w);
    const auto drawWidth = juce::jmax (0.0f, w - shortening + shortening * gate);

    const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

    // Outlines the shape in (top, height) and fills its lower `output` part, squeezed, not cut.
    auto drawBar = [&] (const juce::Path& bar, float top, float barHeight, bool fillFromTop)
    {
        g.strokePath (fittedInto (bar, 0.0f, top, drawWidth, barHeight), stroke);
        if (barHeight <= 0.0f || output <= 0.0f)
            return;

        // For a bar 80 high and an output of 0.75 the cut is 20: the fill is 60 high and starts 20
        // below the top, or at the top itself for a hanging bar. Either way it touches the bar's
        // base.
        const auto cut = juce::jmin (barHeight, barHeight * (1.0f - output));
        g.fillPath (fittedInto (bar, 0.0f, fillFromTop ? top : top + cut, drawWidth, barHeight - cut));
    };

    if (! bipolar)
    {
        drawBar (shape, sliderPos, (float) (y + height) - sliderPos, false);
        return;
    }

    const auto value = slider.getValue();
    const auto mid = 0.5f * H;

    if (value > 0.5)
    {
        // With H 100 and the thumb at 20 the bar covers 20 to 50. The limits give an empty bar,
        // not an inverted one, if the thumb position lies below the middle.
        drawBar (shape, juce::jmin (mid, sliderPos), juce::jmax (0.0f, mid - sliderPos), false);
    }
    else if (value < 0.5)
    {
        // The flip works on a copy, because shape refers to the stored outline. It maps y to
        // height minus y, which puts the flat base on the centre line and keeps the box in place.
        auto hanging = shape;
        hanging.applyTransform (juce::AffineTransform::verticalFlip (hanging.getBounds().getHeight()));
        // A value of 0.25 at H 100 gives a bar 25 high, from 50 to 75.
        drawBar (hanging, mid, juce::jmax (0.0f, (float) (0.5 - value) * H), true);
    }
    else
    {
        // At exactly 0.5 there is no bar to outline, so a half-pixel line marks the step; its
        // length still shows the gate.
        g.fillRect (juce::Rectangle<float> (0.0f, mid - 0.25f, drawWidth, 0.5f));
    }
}

//==============================================================================
QoCLAF_MSliderTp::~QoCLAF_MSliderTp() = default;

void QoCLAF_MSliderTp::drawLinearSlider (juce::Graphics& g, int, int, int, int, float sliderPos, float, float,
                                         juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto W = (float) slider.getWidth(), H = (float) slider.getHeight();

    juce::Path cell;
    cell.addRectangle (0.5f, 0.5f, W - 1.0f, H - 1.0f);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillPath (cell);
    QoKnobGeometry::outline (g, cell, slider.findColour (juce::Slider::rotarySliderOutlineColourId));

    // A disabled step stays an empty framed cell, without bar, line or text.
    if (! slider.isEnabled())
        return;

    const auto value = slider.getValue();
    g.setColour (slider.findColour (juce::Slider::thumbColourId));

    if (value == 0.0)
    {
        g.fillRect (juce::Rectangle<float> (0.5f, 0.5f * H - 0.5f, W - 1.0f, 1.0f));
        return;
    }

    const auto margin = 0.05f * W;
    const auto barWidth = juce::jmax (0.0f, W - 2.0f * margin);
    const auto innerHeight = juce::jmax (0.0f, H - 2.0f);
    const auto half = 0.5f * innerHeight;
    const auto textHeight = juce::jmin (innerHeight, half);
    const bool rising = value > 0.0;

    juce::Path bar;
    juce::Rectangle<float> textArea;

    if (rising)
    {
        // Measured from the thumb position down to the centre line.
        const auto fromThumb = innerHeight - sliderPos + 1.0f;
        // With H 102 the inner height is 100 and half is 50. A thumb at 30 gives fromThumb 71 and
        // a bar 21 high starting at y 31. Only the two top corners are rounded, the end away from
        // the centre.
        bar.addRoundedRectangle (margin, sliderPos + 1.0f, barWidth, fromThumb - juce::jmin (fromThumb, half), 2.0f, 2.0f,
                                 true, true, false, false);
        // The text takes the lower half, which a rising bar leaves free: y 51 to 91 at H 102.
        textArea = { margin, innerHeight + 1.0f - textHeight, barWidth, juce::jmax (0.0f, 0.8f * textHeight) };
    }
    else
    {
        // Measured from the value itself against the -12 end of the range.
        const auto length = (float) (half - juce::jmin ((double) half, (value + 12.0) * 0.083333333 * half));
        bar.addRoundedRectangle (margin, half + 1.0f, barWidth, length, 2.0f, 2.0f, false, false, true, true);
        textArea = { margin, 0.2f * textHeight + 1.0f, barWidth, juce::jmax (0.0f, 0.8f * textHeight) };
    }

    g.fillPath (bar);
    // Only the plus sign is added by hand; a negative number brings its own minus.
    QoCLAF_Base::drawText (g, (rising ? "+" : "") + juce::String (value) + "st", "Regular", textArea, 0.7f, juce::Colour (0xffd0d0d0),
                           rising ? juce::Justification::centredBottom : juce::Justification::centredTop);
}

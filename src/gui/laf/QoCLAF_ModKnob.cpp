/*
 * Paints a modulation depth knob in one of three states chosen from the slider's properties and
 * enabled flag. The indicator state returns early, so neither of the other displays nor the hover
 * frame is drawn with it. Otherwise either the depth band with the source name or the target icon
 * is drawn, and the hover frame goes on top. The disc and icon use the largest centred square of
 * the component.
 */
#include "gui/laf/QoCLAF_ModKnob.h"

#include "gui/laf/QoHover.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
// Copies the path and fits it into the area keeping its proportions, centred; the path stays as
// it is when the area or the path's bounds are empty.
juce::Path fitted (juce::Path path, juce::Rectangle<float> area)
{
    if (! area.isEmpty() && ! path.getBounds().isEmpty())
        path.applyTransform (path.getTransformToScaleToFit (area, true, juce::Justification::centred));
    return path;
}
} // namespace

QoCLAF_ModKnob::QoCLAF_ModKnob() = default;
QoCLAF_ModKnob::~QoCLAF_ModKnob() = default;

void QoCLAF_ModKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                                       float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    const auto side = (float) juce::jmin (w, h);
    const auto discSide = juce::jmax (side - 1.0f, 0.0f);
    // The disc is inset half a pixel in the centred square: a 60 by 40 slider gives a circle 39
    // across at (10.5, 0.5).
    const juce::Rectangle<float> disc (((float) w - side) / 2.0f + 0.5f, ((float) h - side) / 2.0f + 0.5f, discSide, discSide);
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    // Tested before the enabled state, so a disabled knob flashes as well.
    if (QoLafProps::readFlag (slider, QoLafProps::indicator, 0) >= 1)
    {
        g.setColour (juce::Colours::black);
        g.fillEllipse (disc);
        g.setColour (text.brighter (0.3f).withAlpha ((juce::uint8) 0xcc));
        // One pixel smaller on each side, which leaves a black ring around the flash.
        g.fillEllipse (disc.getX() + 1.0f, disc.getY() + 1.0f, juce::jmax (discSide - 2.0f, 0.0f), juce::jmax (discSide - 2.0f, 0.0f));
        return;
    }

    const bool enabled = slider.isEnabled();
    // "-" stands for no source and is also the fallback text.
    const auto source = QoLafProps::readText (slider, QoLafProps::modsrc, "-");

    if (enabled && source != "-")
    {
        g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId).darker (0.1f));
        g.fillEllipse (disc);

        const auto pieRadius = side * 0.49f * 0.77f;
        const auto centre = juce::Point<float> ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
        // Zero is the middle of the travel and points straight up. With a sweep of 300 degrees,
        // position 0.75 gives 75 degrees clockwise and 0.25 gives 75 degrees the other way.
        const auto angle = (sliderPosProportional - 0.5f) * (rotaryEndAngle - rotaryStartAngle);
        const bool bipolar = QoLafProps::readFlag (slider, QoLafProps::polindex, 0) != 0;

        float from = 0.0f, to = 0.0f;
        // A bipolar depth spreads evenly about the top, so 75 degrees gives a band from -60 to 60.
        // A unipolar one starts 0.1 radian off the top on the value's side; at exactly 0.5 both
        // angles stay 0 and the band has no width.
        if (bipolar)
        {
            from = -0.8f * angle;
            to = 0.8f * angle;
        }
        else if (sliderPosProportional != 0.5f)
        {
            from = sliderPosProportional < 0.5f ? -0.1f : 0.1f;
            to = angle;
        }

        juce::Path pie;
        // The inner proportion of 0.85 leaves only the outer 15 percent of the radius, a ring
        // segment with room for the name inside.
        pie.addPieSegment (juce::Rectangle<float> (2.0f * pieRadius, 2.0f * pieRadius).withCentre (centre), from, to, 0.85f);
        pie.closeSubPath();
        // The flip maps y to twice the centre less y, moving a negative bipolar band to the bottom
        // without shifting its centre.
        if (bipolar && slider.getValue() < 0.0)
            pie.applyTransform (juce::AffineTransform::verticalFlip (2.0f * centre.y));

        g.setColour (slider.findColour (juce::Slider::trackColourId).brighter (0.05f).brighter (0.8f));
        g.fillPath (pie);

        const auto inset = (int) (0.12 * w);
        // A one-letter name gets the larger default size.
        const auto defaultSize = source.length() == 1 ? 0.95f : 0.65f;
        QoCLAF_Base::drawText (g, source, "Numb",
                               { (float) inset, (float) inset, (float) juce::jmax (w - 2 * inset, 0), (float) juce::jmax (h - 2 * inset, 0) },
                               QoLafProps::readNumber (slider, QoLafProps::fontsize, defaultSize), text, juce::Justification::centred);
    }
    else
    {
        const auto target = fitted (icons->get (QoIconId::svgModTarget), disc);
        const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);

        // Filled when the knob is enabled without a source; a disabled knob shows only the
        // outline, even if a source is assigned.
        if (enabled)
        {
            g.setColour (outline);
            g.fillPath (target);
        }
        else
        {
            QoKnobGeometry::outline (g, target, outline.darker (0.1f));
        }
    }

    if (enabled && QoHover::isHovered (slider))
    {
        g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId).darker (0.5f));
        g.strokePath (fitted (knobPaths->cornerFrame, { 0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (h - 1, 0) }),
                      QoKnobGeometry::mitredButt (1.5f));
    }
}

/*
 * Paints rotary sliders as flat boxes, ignoring the angles and proportion of the call and reading
 * value, range, colours and properties from the slider. The number boxes draw their own background
 * or outline and then hand over to a shared routine that adds text, value bar and hover frame in
 * that order. The bar slider and the bracketed box have their own sequences. In each, the enabled
 * check comes after the parts that a disabled box still shows.
 */
#include "gui/laf/QoCLAF_Numboxes.h"

#include "gui/laf/KnobPathHelper.h"
#include "gui/laf/QoHover.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
using QoKnobGeometry::mitredButt;

const juce::Colour hoverColour (0xffa0a0a0);

juce::Path frameOf (float width, float height)
{
    juce::Path frame;
    frame.addRectangle (0.5f, 0.5f, width - 1.0f, height - 1.0f);
    return frame;
}

// The slider's own text for its value in "Medium", in the slider less a pixel each side.
void drawValueText (juce::Graphics& g, juce::Slider& slider)
{
    const auto width = (float) slider.getWidth(), height = (float) slider.getHeight();
    QoCLAF_Base::drawText (g, slider.getTextFromValue (slider.getValue()), "Medium",
                           { 1.0f, 1.0f, juce::jmax (0.0f, width - 2.0f), juce::jmax (0.0f, height - 2.0f) },
                           QoLafProps::readNumber (slider, QoLafProps::fontsize, 0.75f),
                           slider.findColour (juce::Slider::textBoxTextColourId), juce::Justification::centred);
}

// The value bar over the text: from the left, or from the centre line when "biflag" is above 0,
// with a faint one-pixel mark at its outer end. It is linear in the value, whatever the skew. An
// empty range has no proportion and so no bar.
void drawValueBar (juce::Graphics& g, juce::Slider& slider)
{
    const auto range = slider.getRange();
    if (! (range.getEnd() > range.getStart()))
        return;

    const auto p = QoCLAF_Base::proportionInRange (slider.getValue(), range.getStart(), range.getEnd());
    const auto frameWidth = (float) slider.getWidth() - 1.0f, frameHeight = (float) slider.getHeight() - 1.0f;
    // The gap around the bar is 7 percent of the frame height, held between 1 and 8 pixels. A
    // slider 101 by 21 has an inset of 1.4, a bar area 97.2 wide starting at 1.9, and its centre
    // at 50.5.
    const auto inset = juce::jlimit (1.0f, 8.0f, frameHeight * 0.07f);
    const auto barWidth = juce::jmax (0.0f, frameWidth - 2.0f * inset), barHeight = juce::jmax (0.0f, frameHeight - 2.0f * inset);
    const auto top = inset + 0.5f, centreX = frameWidth * 0.5f + 0.5f;

    // The inset is the same on both axes, so top also serves as the left start.
    float left = top, length = p * barWidth;
    bool markAtLeft = false;

    if (QoLafProps::readNumber (slider, QoLafProps::biflag, 0.0f) > 0.0f)
    {
        // At the exact centre there is neither bar nor mark.
        if (p == 0.5f)
            return;

        markAtLeft = p < 0.5f;
        // A full swing to one side fills half the area. In the 101 by 21 slider, p 0.25 gives a
        // length of 24.3 from 26.2 to the centre, and p 0.75 the same length from 50.5 rightwards.
        length = std::abs (p - 0.5f) * barWidth;
        left = markAtLeft ? centreX - length : centreX;
    }

    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    g.setColour (thumb);
    g.fillRect (juce::Rectangle<float> (left, top, length, barHeight));

    // The mark lies within the bar, at the end away from its origin, and narrows with a bar
    // shorter than one pixel.
    const auto mark = juce::jmin (length, 1.0f);
    g.setColour (thumb.withAlpha ((juce::uint8) 0x4c));
    g.drawRect (juce::Rectangle<float> (markAtLeft ? left : left + length - mark, top, mark, barHeight), 1.0f);
}

// What only an enabled box shows: the value text, the bar over it and, while hovered, the grey
// frame over everything.
void drawLiveContent (juce::Graphics& g, juce::Slider& slider, const juce::Path& frame, float hoverThickness)
{
    // Whatever the caller drew before this stays as the whole look of a disabled box.
    if (! slider.isEnabled())
        return;

    drawValueText (g, slider);
    drawValueBar (g, slider);

    if (QoHover::isHovered (slider))
    {
        g.setColour (hoverColour);
        g.strokePath (frame, mitredButt (hoverThickness));
    }
}
} // namespace

//==============================================================================
QoCLAF_Numbox::~QoCLAF_Numbox() = default;

void QoCLAF_Numbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto frame = frameOf ((float) slider.getWidth(), (float) slider.getHeight());

    g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
    g.fillPath (frame);

    // Exactly 1 turns the frame on. It is drawn before the live content so that the hover frame,
    // on the same path and equally thick, covers it.
    if (QoLafProps::readFlag (slider, QoLafProps::outline, 0) == 1)
    {
        g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId));
        g.strokePath (frame, mitredButt (1.0f));
    }

    drawLiveContent (g, slider, frame, 1.0f);
}

QoCLAF_NumboxNoBg::~QoCLAF_NumboxNoBg() = default;

//==============================================================================
QoCLAF_NumboxNoBg2::~QoCLAF_NumboxNoBg2() = default;

void QoCLAF_NumboxNoBg2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto frame = frameOf ((float) slider.getWidth(), (float) slider.getHeight());

    // This outline is drawn in every state; the hover stroke of 1.5 on the same path hides it.
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (frame, mitredButt (1.0f));

    drawLiveContent (g, slider, frame, 1.5f);
}

//==============================================================================
QoCLAF_BarSlider::~QoCLAF_BarSlider() = default;

void QoCLAF_BarSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto width = juce::jmax (0.0f, (float) slider.getWidth() - 1.0f), height = juce::jmax (0.0f, (float) slider.getHeight() - 1.0f);
    const juce::Rectangle<float> box (0.5f, 0.5f, width, height);
    const auto boxColour = slider.findColour (juce::Slider::textBoxBackgroundColourId);
    const bool enabled = slider.isEnabled();

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    // The fill drops to 0.4 alpha when disabled, letting the background just painted show through.
    g.setColour (boxColour.withAlpha ((juce::uint8) (enabled ? 0xff : 0x66)));
    g.fillRect (box);

    if (! enabled)
        return;

    const auto track = slider.findColour (juce::Slider::trackColourId);
    g.setColour (QoHover::isHovered (slider) ? track.brighter (0.2f) : track);
    // The value itself is the proportion and the slider's range is not consulted, so it has to run
    // from 0 to 1: 0.3 in a box 100 wide fills 30. A negative value gives an empty bar.
    g.fillRect (box.withWidth (juce::jmax (0.0f, width * (float) slider.getValue())));

    // Drawn after the level so that the border runs over the bar's edges.
    g.setColour (boxColour);
    g.drawRect (box, 0.7f);
}

//==============================================================================
QoCLAF_SizeBox::QoCLAF_SizeBox()
{
    // 15.000001f is the single-precision number just above 15: the arms along the long edges end
    // a hair past 15 units.
    const float arm = 15.000001f;
    // Each line is a separate open subpath through one corner, which leaves the gaps between the
    // brackets undrawn.
    boxFrame.startNewSubPath (arm, 0.0f);    boxFrame.lineTo (0.0f, 0.0f);    boxFrame.lineTo (0.0f, arm);
    boxFrame.startNewSubPath (arm, 60.0f);   boxFrame.lineTo (0.0f, 60.0f);   boxFrame.lineTo (0.0f, 45.0f);
    boxFrame.startNewSubPath (85.0f, 0.0f);  boxFrame.lineTo (100.0f, 0.0f);  boxFrame.lineTo (100.0f, arm);
    boxFrame.startNewSubPath (85.0f, 60.0f); boxFrame.lineTo (100.0f, 60.0f); boxFrame.lineTo (100.0f, 45.0f);
}

QoCLAF_SizeBox::~QoCLAF_SizeBox() = default;

void QoCLAF_SizeBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();

    // Works on a copy, because boxFrame must keep its 100 by 60 units for the next slider, which
    // may differ in size.
    auto frame = boxFrame;
    // The tighter direction sets the scale. A 51 by 41 slider offers 50 by 40.5, so the brackets
    // become 50 by 30 with 5.25 spare above and below.
    frame.applyTransform (frame.getTransformToScaleToFit ({ 0.5f, 0.5f, (float) (w - 1), (float) h - 0.5f }, true,
                                                          juce::Justification::centred));
    // Stroking after the scaling keeps the lines one pixel thick at any size. From here on frame
    // holds the outline of those strokes, to be filled rather than stroked.
    mitredButt (1.0f).createStrokedPath (frame, frame);
    g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId));
    g.fillPath (frame);

    if (! slider.isEnabled())
        return;

    drawValueText (g, slider);

    if (QoHover::isHovered (slider))
    {
        g.setColour (slider.findColour (juce::Slider::textBoxHighlightColourId));
        // Strokes the outline of the brackets already filled, adding 0.55 on each side, so a
        // one-pixel line becomes 2.1 thick.
        g.strokePath (frame, mitredButt (1.1f));
    }
}

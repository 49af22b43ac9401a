/*
 * Lays sixteen vertical sliders side by side and edits them through one surface. The sliders
 * ignore the mouse, so events reach the strip, which forwards them to the router; the router finds
 * the slider under a point by calling back into sliderAt. That lookup rests on the column
 * rectangles and index table which resized rebuilds, so no step can be hit before the first
 * layout. Attachments tie each slider to its host parameter.
 */
#include "gui/filter/ResonatorMslider.h"

namespace
{
const juce::Colour stepBarColour (0xffd0d0d0);
const juce::Colour stepAccentColour (0xffdfdfdf);
} // namespace

ResonatorMslider::ResonatorMslider()
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& s = sliders[(size_t) i];
        // Indices 0, 4, 8 and 12 are accented, marking the start of each group of four with a
        // lighter thumb colour and a fully transparent outline.
        const auto accent = i % 4 == 0;
        addAndMakeVisible (s);
        s.setName (juce::String (i + 1));
        s.setLookAndFeel (&sliderLaf.get());
        s.setSliderStyle (juce::Slider::LinearBarVertical);
        s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        s.setInterceptsMouseClicks (false, false);
        s.setVelocityModeParameters (1.0, 1, 0.05, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        s.setColour (juce::Slider::backgroundColourId, theme->colour[1]);
        // The cast selects the 0..255 overload of withAlpha; a bare int would be ambiguous between
        // that one and the 0..1 float overload.
        s.setColour (juce::Slider::rotarySliderOutlineColourId, stepBarColour.withAlpha ((juce::uint8) 0x14));
        s.setColour (juce::Slider::trackColourId, stepBarColour);
        s.setColour (juce::Slider::thumbColourId, accent ? stepAccentColour : stepBarColour.darker (0.7f));
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00a0a0a0).withAlpha (accent ? 0.0f : 0.1f));
        s.setColour (juce::Slider::textBoxTextColourId, stepBarColour.withAlpha ((juce::uint8) 0xe6));
    }
}

ResonatorMslider::~ResonatorMslider()
{
    // Each attachment refers to its slider, so it is released while the sliders still exist.
    for (auto& a : attachments)
        a.reset();
    for (auto& s : sliders)
        s.setLookAndFeel (nullptr);
}

juce::String ResonatorMslider::stepId (int step)
{
    // The letter changes after ten steps: step 9 gives "A7_f9", step 10 "A7_g0" and step 15
    // "A7_g5".
    return step < 10 ? "A7_f" + juce::String (step) : "A7_g" + juce::String (step - 10);
}

void ResonatorMslider::setAttachment (juce::AudioProcessorValueTreeState& apvts)
{
    for (int i = 0; i < numSteps; ++i)
        attachments[(size_t) i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            apvts, stepId (i), sliders[(size_t) i]);
}

void ResonatorMslider::setStepSize (int lastStep)
{
    // lastStep is a zero-based index, not a count: 7 enables the first eight sliders, and 0 or
    // less leaves just the first.
    for (int k = 0; k < numSteps; ++k)
        sliders[(size_t) k].setEnabled (k == 0 || lastStep >= k);
}

juce::Slider* ResonatorMslider::sliderAt (juce::Point<int> point)
{
    for (int i = 0; i < columnRects.getNumRectangles() && i < (int) columnToSlider.size(); ++i)
        if (columnRects.getRectangle (i).contains (point))
        {
            auto& s = sliders[(size_t) columnToSlider[(size_t) i]];
            return s.isVisible() ? &s : nullptr;
        }
    return nullptr;
}

void ResonatorMslider::mouseDown (const juce::MouseEvent& e) { router.mouseDown (e); }
void ResonatorMslider::mouseDrag (const juce::MouseEvent& e) { router.mouseDrag (e); }
void ResonatorMslider::mouseUp (const juce::MouseEvent& e) { router.mouseUp (e); }
void ResonatorMslider::mouseExit (const juce::MouseEvent& e) { router.mouseExit (e, sliders.data(), numSteps); }
void ResonatorMslider::mouseDoubleClick (const juce::MouseEvent& e) { router.mouseDoubleClick (e); }

void ResonatorMslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    router.mouseWheelMove (e, wheel);
}

void ResonatorMslider::resized()
{
    columnRects.clear();
    columnToSlider.clear();
    const auto W = (float) (juce::jmax (getWidth(), 2) - 2);
    const int H = juce::jmax (getHeight() - 2, 0);
    const float cw = W * 0.0625f;
    float x = (W - cw * (float) numSteps) * 0.5f + 1.0f;
    for (int k = 0; k < numSteps; ++k)
    {
        // The list ignores empty rectangles and clips earlier ones that a new one overlaps. A
        // strip without height therefore leaves it empty, which is why its size is checked before
        // a column is read.
        columnRects.add ({ juce::roundToInt (x), 1, juce::roundToInt (juce::jmax (cw, 0.0f)), H });
        sliders[(size_t) k].setBounds (k < columnRects.getNumRectangles() ? columnRects.getRectangle (k)
                                                                           : juce::Rectangle<int>());
        columnToSlider.push_back (k);
        x += cw;
    }
    const auto n = columnRects.getNumRectangles();
    // For a strip 322 wide and 102 high, columns are 20 wide and the router gets row 51 with
    // limits 2 and 320. Without columns the limits are 1 and -1, an empty span.
    router.setDragRow ((int) (0.5f * (float) H + 1.0f), n > 0 ? columnRects.getRectangle (0).getX() + 1 : 1,
                       n > 0 ? columnRects.getRectangle (n - 1).getRight() - 1 : -1);
}

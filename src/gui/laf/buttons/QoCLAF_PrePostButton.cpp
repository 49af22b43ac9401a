/*
 * Draws the whole slide switch in the background pass, as the text pass is overridden to do
 * nothing. The order is box, word, outline, knob, so the knob ends up on top. knobArea derives its
 * geometry from the same boxOf rectangle as the drawing, which keeps the knob within the painted
 * box.
 */
#include "gui/laf/buttons/QoCLAF_PrePostButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

namespace
{
juce::Rectangle<float> boxOf (int width, int height)
{
    // One pixel is left free on each side, and sizes below 2 give an empty box instead of a
    // negative one.
    return { 1.0f, 1.0f, juce::jmax (0.0f, (float) width - 2.0f), juce::jmax (0.0f, (float) height - 2.0f) };
}
} // namespace

juce::Rectangle<float> QoCLAF_PrePostButton::knobArea (int width, int height, bool toggled)
{
    auto right = boxOf (width, height);
    // The margin around the knob: a box 20 high gives 3, and the upper limit of 8 takes over from
    // a height of about 54.
    const auto p = juce::jlimit (1.0f, 8.0f, 0.15f * right.getHeight());
    // Cuts the left half off right in place, so from here on right is only the right half.
    const auto left = right.removeFromLeft (right.getWidth() / 2.0f);

    auto half = QoButtonDrawing::shrunk (toggled ? right : left, p);
    // The knob is slightly wider than high unless the half is too narrow: a half of 44 by 14 gives
    // a knob 15.4 wide.
    const auto knobWidth = juce::jmin (half.getWidth(), 1.1f * half.getHeight());
    return toggled ? half.removeFromRight (knobWidth) : half.removeFromLeft (knobWidth);
}

void QoCLAF_PrePostButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    const auto r = boxOf (button.getWidth(), button.getHeight());
    const auto box = roundedBox (r, 6.0f);
    fill (g, box, colour (button, juce::TextButton::buttonColourId));

    // A disabled switch stops here, before the word, the outline and the knob.
    if (! button.isEnabled())
        return;

    // The word stands on the side away from the knob.
    const bool toggled = button.getToggleState();
    const juce::Rectangle<float> wordArea (r.getX() + 0.1f * r.getWidth(), r.getY(), juce::jmax (0.0f, r.getWidth() - 0.2f * r.getWidth()), r.getHeight());
    QoCLAF_Base::drawText (g, toggled ? "Post" : "Pre", "Medium", wordArea,
                           QoLafProps::readText (button, QoLafProps::fontsize, "0.6").getFloatValue(),
                           colour (button, juce::TextButton::textColourOffId),
                           toggled ? juce::Justification::centredLeft : juce::Justification::centredRight);

    const auto outline = QoLafProps::readColour (button, QoLafProps::outlinecolor, juce::Colours::black);
    stroke (g, box, highlighted ? outline.brighter (1.5f) : outline, highlighted ? 1.2f : 1.0f);

    g.setColour (colour (button, juce::TextButton::buttonOnColourId));
    g.fillRoundedRectangle (knobArea (button.getWidth(), button.getHeight(), toggled), 4.0f);
}

/*
 * Paints the shared state box in the background pass and the caption in the text pass, which a
 * disabled button skips.
 */
#include "gui/laf/buttons/QoCLAF_DirButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    // Fixed at construction, so a derived class drops the outline through the protected
    // constructor alone.
    QoButtonDrawing::drawStateBox (g, button, highlighted, withOutline);
}

void QoCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    // At a height of 30 the inset is trunc(2.4) = 2, leaving 26, and the default font height is
    // 0.65 x 26 = 16.9.
    const auto area = QoButtonDrawing::truncatedInset (button, 0.08f);
    const auto heightFactor = QoLafProps::readNumber (button, QoLafProps::fontsize, 0.65f);

    g.setFont (juce::Font ("Medium", heightFactor * area.getHeight(), juce::Font::bold));
    g.setColour (button.findColour (QoButtonDrawing::isOn (button) ? juce::TextButton::textColourOnId
                                                                   : juce::TextButton::textColourOffId));
    // One line, squeezed to no less than 0.3 of its width before it is cut short.
    g.drawFittedText (button.getButtonText(), area.toNearestInt(), juce::Justification::centred, 1, 0.3f);
}

/*
 * Works out nested areas on each resize and draws them in paint, with margins and padding taken
 * from heights alone. A press is only passed on through onDismiss.
 */
#include "gui/base/QoMessageWindow.h"

QoMessageWindow::QoMessageWindow (juce::String t, juce::String x, float factor, juce::Colour frame, juce::Colour textCol)
    : title (std::move (t)), text (std::move (x)), fontFactor (factor), frameColour (frame), textColour (textCol)
{
    setOpaque (true);
}

void QoMessageWindow::resized()
{
    const auto m = (int) (0.35f * (float) getHeight());
    box = { m, m, juce::jmax (0, getWidth() - 2 * m), juce::jmax (0, getHeight() - 2 * m) };

    // In a window 500 high the margin is 175 and the box 150; padding of 22 leaves 106, the strip
    // removed below takes 10, and title and text get 48 each.
    const auto p = (int) (0.15f * (float) box.getHeight());
    titleArea = box.reduced (p);
    titleArea.removeFromBottom ((int) (0.1f * (float) titleArea.getHeight()));

    textArea = {};
    if (text.isNotEmpty())
        textArea = titleArea.removeFromBottom ((int) (0.5f * (float) titleArea.getHeight()));
}

void QoMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (frameColour);
    g.drawRect (box, 1);

    g.setColour (textColour);
    // With text, a title area 48 high gives 0.33 × 48, about 15.8 points.
    g.setFont (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (getFontFactor() * (float) titleArea.getHeight()));
    g.drawFittedText (title, titleArea, juce::Justification::centred, 10, 0.1f);
    if (text.isNotEmpty())
        g.drawFittedText (text, textArea, juce::Justification::centred, 10, 0.1f);
}

void QoMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (onDismiss != nullptr)
        onDismiss();
}

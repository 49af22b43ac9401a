/*
 * Shows a one-line question above two buttons and reports the index of the clicked one to its
 * owner. resized() works out the message area, and paint() takes its font size from that area, so
 * a size must be set before painting. The owner is held as a plain reference and has to outlive
 * the window.
 */
#include "gui/rack/QoOverWritePresetWndw.h"

QoOverWritePresetWndw::QoOverWritePresetWndw (QoGuiBase& o, juce::String text, juce::Colour c1, juce::Colour c2,
                                              juce::Colour c3, juce::Colour c4, juce::Colour c5, juce::Colour c6)
    : message (std::move (text)), colours { c1, c2, c3, c4, c5, c6 }, owner (o)
{
    int index = 0;
    // The order of this list fixes the indices the owner receives: 0 to overwrite, 1 to save as
    // new.
    for (auto* button : { &overwriteButton, &saveAsNewButton })
    {
        button->setLookAndFeel (laf);
        button->setColour (juce::TextButton::buttonColourId, c3);
        button->setColour (juce::TextButton::buttonOnColourId, c4);
        button->setColour (juce::TextButton::textColourOffId, c5);
        button->setColour (juce::TextButton::textColourOnId, c6);
        button->onClick = [this, index] { buttonClicked (index); };
        addAndMakeVisible (*button);
        ++index;
    }
}

QoOverWritePresetWndw::~QoOverWritePresetWndw()
{
    overwriteButton.setLookAndFeel (nullptr);
    saveAsNewButton.setLookAndFeel (nullptr);
}

void QoOverWritePresetWndw::buttonClicked (int index)
{
    owner.calloutBoxButtonIsClicked (index);
    // dismiss() only posts a message, so the window is not deleted inside its own button's
    // callback.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void QoOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (colours[0]);
    g.setColour (colours[1]);
    g.setFont (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (0.91f * (float) messageArea.getHeight()));
    // One line only; a long message is squeezed horizontally, down to a tenth of its width.
    g.drawFittedText (message, messageArea, juce::Justification::centred, 1, 0.1f);
}

void QoOverWritePresetWndw::resized()
{
    const int W = getWidth(), H = getHeight();
    const int a = (int) (0.15 * H);
    messageArea = { a, (int) (0.21 * H), juce::jmax (W - 2 * a, 0), juce::jmax ((int) (0.155 * H), 0) };

    const int b = messageArea.getBottom();
    // In a very low window no height is left under the message; the rest then becomes 0 and the
    // start is held at the last pixel row.
    const int rawRest = H - 1 - (b + 1);
    const int r = juce::jmax (rawRest, 0);
    const int y0 = rawRest < 0 ? H - 1 : b + 1;
    const int m = (int) (0.1 * W);
    const int aw = juce::jmax (W - 2 * m, 0);
    const int g = (int) (0.26 * r);
    const int h0 = juce::jmax (r - 2 * g, 0);
    const int e = juce::jmin (h0, (int) (0.1 * h0));
    const int bw = juce::jmax ((int) (0.435 * aw), 0);

    // At 190 x 104 the message ends at 37, and both buttons are 66 x 30 at y = 57, starting at x =
    // 19 and 105.
    overwriteButton.setBounds (m, y0 + g + e, bw, h0 - e);
    saveAsNewButton.setBounds (m + aw - bw, y0 + g + e, bw, h0 - e);
}

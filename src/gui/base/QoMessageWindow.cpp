#include "gui/base/QoMessageWindow.h"

#include "gui/base/QoGuiContracts.h"
#include "gui/laf/QoCLAF_Base.h"

QoMessageWindow::QoMessageWindow (juce::String t, juce::String x, float factor, juce::Colour c1, juce::Colour c2,
                                  juce::Colour c3, juce::Colour c4, juce::Colour c5, juce::Colour c6)
    : fontSizeFactor (factor), title (std::move (t)), text (std::move (x)), colours { c1, c2, c3, c4, c5, c6 }
{
}

void QoMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* editor = QoGuiContext::findEditor (*this))
        editor->closeMessageWndw(); // deletes this
}

void QoMessageWindow::resized()
{
    const int p = (int) (0.35 * getHeight());
    frameArea = { p, p, juce::jmax (getWidth() - 2 * p, 0), juce::jmax (getHeight() - 2 * p, 0) };

    const int q = (int) (0.15 * frameArea.getHeight());
    auto inner = frameArea.reduced (q);
    inner.setSize (juce::jmax (inner.getWidth(), 0), juce::jmax (inner.getHeight(), 0));

    titleArea = inner.withTrimmedBottom (juce::jmin (inner.getHeight(), (int) (0.1 * inner.getHeight())));
    textArea = {};

    if (text.isNotEmpty())
    {
        textArea = titleArea.removeFromBottom (juce::jmin (titleArea.getHeight(), (int) (0.5 * titleArea.getHeight())));
        fontSizeFactor = 0.33f;
    }
}

void QoMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (colours[0]);
    g.drawRect (frameArea.toFloat(), 1.0f);

    g.setColour (colours[1]);
    g.setFont (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (fontSizeFactor * (float) titleArea.getHeight()));
    g.drawFittedText (title, titleArea, juce::Justification::centred, 10, 0.1f);
    if (text.isNotEmpty())
        g.drawFittedText (text, textArea, juce::Justification::centred, 10, 0.1f);
}

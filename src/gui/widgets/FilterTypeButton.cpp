/*
 * Builds the six filter type buttons as a row or column and passes changes on to the enclosing
 * filter section. A click notifies it directly, whereas a followed change first relights the
 * buttons and then waits for a second timer.
 */
#include "gui/widgets/FilterTypeButton.h"

#include "gui/base/QoGuiContracts.h"

FilterTypeButton::FilterTypeButton (bool vertical)
    : QoSelectorButtons ({ "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator" },
                         { "State variable filter", "3 parallel bandpass filters", "Dual filter", "Crossover filter",
                           "Formant filter", "Resonators" }),
      isVertical (vertical)
{
    for (auto& b : buttons)
    {
        b->getProperties().set ("fontsize", (double) 0.72f);
        b->getProperties().set ("cornerfactor", 2.0);
    }
    // The two longest captions get smaller text than the 0.72 set above.
    getButton (4).getProperties().set ("fontsize", (double) 0.67f);
    getButton (5).getProperties().set ("fontsize", (double) 0.6f);

    setButtonLook (*buttonLaf);
    const auto& c = theme->colour;
    setButtonColours (c[3].brighter (0.3f), c[5].darker (0.3f), c[3].darker (0.1f), juce::Colour (0xff121212));
    connectEdges (isVertical);
}

FilterTypeButton::~FilterTypeButton()
{
    clearButtonLooks();
    stopTimer (notifyTimer);
}

void FilterTypeButton::resized()
{
    if (! isVertical)
    {
        layoutRow (0.1665f, 2, 1);
        return;
    }

    // For a height of 202, H is 200, each button is 33 high and the column starts at y = 2,
    // sharing the 2 spare pixels.
    const int W = juce::jmax (getWidth(), 2) - 2;
    const int H = juce::jmax (getHeight(), 2) - 2;
    const int b = (int) ((float) H * 0.1665f);
    const int y0 = (int) ((H - 6 * b) * 0.5) + 1;
    for (int i = 0; i < 6; ++i)
        getButton (i).setBounds (1, y0 + i * b, W, juce::jmax (b, 0));
}

void FilterTypeButton::indexClicked()
{
    notifyFilterSection();
}

void FilterTypeButton::timerCallback (int timerId)
{
    if (timerId == notifyTimer)
    {
        stopTimer (notifyTimer);
        notifyFilterSection();
        return;
    }

    // Every id other than notifyTimer is handled as the follow timer, without calling the base
    // class.
    stopTimer (followTimer);
    relight();
    startTimer (notifyTimer, notifyDelayMs);
}

void FilterTypeButton::notifyFilterSection()
{
    // Outside a filter section the notification is silently dropped.
    if (auto* section = findParentComponentOfClass<QoFilterModeContext>())
        section->filterModeChanged();
}

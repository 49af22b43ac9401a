/*
 * Styles a group of joined selector buttons and places them as a column or a split row. The
 * constructor stores the look's settings as button properties before attaching the shared look,
 * and subclasses call one of the layout methods with a share of the inner size.
 */
#include "gui/filter/FilterSelectorButtons.h"

#include "gui/filter/FilterPanelStyle.h"

FilterSelectorButtons::FilterSelectorButtons (const juce::StringArray& captions, const juce::StringArray& tooltips,
                                              const Style& style)
    : QoSelectorButtons (captions, tooltips)
{
    for (auto& b : buttons)
    {
        b->getProperties().set ("fontsize", style.fontSize);
        b->getProperties().set ("cornerfactor", 4.0);
        b->getProperties().set ("outlinecolor", FilterPanelStyle::colourText (style.outline));
    }
    setButtonLook (*buttonLaf);
    setButtonColours (style.on, style.off, style.textOff, style.textOn);
    connectEdges (style.column);
}

FilterSelectorButtons::~FilterSelectorButtons()
{
    // buttonLaf is destroyed before the base class's buttons, so they must let go of it here.
    clearButtonLooks();
}

void FilterSelectorButtons::layoutColumn (float share)
{
    const int w = juce::jmax (getWidth(), 2) - 2;
    const int h = juce::jmax (getHeight(), 2) - 2;
    const int n = getNumButtons();
    const int bh = (int) ((float) h * share);
    const int y0 = (int) (0.5 * (double) (h - n * bh)) + 1;
    for (int i = 0; i < n; ++i)
        getButton (i).setBounds (1, y0 + i * bh, w, juce::jmax (bh, 0));
}

void FilterSelectorButtons::layoutSplitRow (float share)
{
    const int w = juce::jmax (getWidth(), 2) - 2;
    const int h = juce::jmax (getHeight(), 2) - 2;
    const int n = getNumButtons();
    const int b = (int) ((float) w * share);
    int x = 0;
    for (int i = 0; i < n; ++i)
    {
        // The last button absorbs the rounding: 100 pixels at a share of 0.33 give 33, 33 and 34.
        const int width = i == n - 1 ? w - x : juce::jmin (w - x, b);
        getButton (i).setBounds (1 + x, 1, width, h);
        x += width;
    }
}

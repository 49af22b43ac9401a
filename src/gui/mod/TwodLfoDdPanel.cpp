/*
 * Shows two rows, each a caption next to a drag item, with no logic beyond looks and layout.
 * labels and items are paired by index, so row 0 is X and row 1 is Y.
 */
#include "gui/mod/TwodLfoDdPanel.h"

namespace
{
using T = QoVorbel4_ColorTheme;
}

TwodLfoDdPanel::TwodLfoDdPanel()
    : items { DdItem ({}, juce::Colour (0xffb0b0b0), juce::SharedResourcePointer<T>()->colour[T::knobBg]),
              DdItem ({}, juce::Colour (0xffb0b0b0), juce::SharedResourcePointer<T>()->colour[T::knobBg]) }
{
    const auto& c = theme->colour;
    const char* texts[] = { "X", "Y" };
    for (size_t i = 0; i < 2; ++i)
    {
        addAndMakeVisible (items[i]);
        auto& l = labels[i];
        addAndMakeVisible (l);
        l.setLookAndFeel (labelLaf);
        l.setText (texts[i], juce::dontSendNotification);
        l.setJustificationType (juce::Justification::centred);
        l.setEditable (false);
        l.setColour (juce::Label::backgroundColourId, c[T::knobBg]);
        l.setColour (juce::Label::textColourId, c[T::valueBoxText]);
        l.getProperties().set ("bgcolor", c[T::knobBg].toString());
        l.getProperties().set ("fontsize", 0.71f);
        l.getProperties().set ("fontface", "Regular");
    }
}

TwodLfoDdPanel::~TwodLfoDdPanel()
{
    // labelLaf is shared and not owned by the labels, so they let go of it first.
    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
}

void TwodLfoDdPanel::resized()
{
    const int W = getWidth();
    const int pad = juce::jlimit (1, 8, (int) (0.02f * (float) W));
    const int x0 = juce::jmin (W - 1, pad);
    const int H2 = juce::jmax (getHeight(), 2) - 2;
    const int t = juce::jmin (H2, 1);
    const int H3 = H2 - t;

    // Each row takes 45% of the usable height, while the gap between them is 5% of the usable
    // width. At 110 by 64, rh is 27, rg is 5 and the rows start at y 3 and 35.
    const int rh = (int) (0.45f * (float) H3);
    const int iw = W - 1 - x0;
    const int rg = (int) (0.05f * (float) iw);
    const int y0 = t + (int) ((double) (H3 - 2 * rh - rg) / 2.0) + 1;

    const int lw = juce::jmin (iw, (int) (0.33f * (float) iw));
    const int sg = juce::jmin (iw - lw, 1);
    // The item is inset by e within its cell. In the same example e is 2, which puts the items at
    // x 40, 67 wide and 23 high.
    const int e = juce::jlimit (1, 8, (int) (0.1f * (float) rh));
    const int ix = x0 + lw + sg + e;
    const int itemW = juce::jmax (iw - lw - sg - 2 * e, 0);
    const int itemH = juce::jmax (rh - 2 * e, 0);

    for (size_t i = 0; i < 2; ++i)
    {
        const int y = y0 + (int) i * (rh + rg);
        labels[i].setBounds (x0, y, lw, rh);
        items[i].setBounds (ix, y + e, itemW, itemH);
    }
}

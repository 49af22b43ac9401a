/*
 * Shows the X and Y values of a unit as two columns, each with a caption, a drag item and a knob
 * below. ModKnobBlock supplies and binds the knobs and captions; this class adds the two drag
 * items, which get their identifiers in prepareParams and their places in resized.
 */
#include "gui/mod/Mod_XyNumboxPanel.h"

namespace
{
using T = QoVorbel4_ColorTheme;
}

// The base arguments fetch the theme through a temporary pointer, since the theme member does not
// exist until the base is being built.
Mod_XyNumboxPanel::Mod_XyNumboxPanel()
    : ModKnobBlock ({ { "c", "X", "Sets the X value", 0.5f, ModValueText::signedHundred, true, true },
                      { "d", "Y", "Sets the Y value", 0.5f, ModValueText::signedHundred, true, true } },
                    { juce::SharedResourcePointer<T>()->colour[T::xyColour], 0.98f, "Regular",
                      juce::Justification::centredLeft, false, 0.7f, 2, juce::MouseCursor::UpDownLeftRightResizeCursor }),
      xDdItem ({}, juce::Colour (0xffb0b0b0), theme->colour[T::knobBg]),
      yDdItem ({}, juce::Colour (0xffb0b0b0), theme->colour[T::knobBg])
{
    addAndMakeVisible (xDdItem);
    addAndMakeVisible (yDdItem);
}

void Mod_XyNumboxPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head,
                                       const juce::String& xId, const juce::String& yId)
{
    xDdItem.identifier = xId;
    yDdItem.identifier = yId;
    ModKnobBlock::prepareParams (unitTree, attacher, head);
}

void Mod_XyNumboxPanel::resized()
{
    const int w = getWidth();
    // Width 210 gives mx 4, ww 205, two columns of 96 with a gap of 10, and side 1, so they start
    // at x 5 and 111.
    const int mx = juce::jmin (w - 1, juce::jlimit (1, 8, (int) (0.02f * (float) w)));
    const int h2 = juce::jmax (getHeight(), 2) - 2;
    const int t = juce::jmin (h2, 1);
    const int hh = h2 - t;
    const int hh2 = hh - juce::jmin (hh, (int) (0.035f * (float) hh));

    const int ww = w - 1 - mx;
    const int colW = (int) (0.47f * (float) ww);
    const int colGap = (int) (0.05f * (float) ww);
    const int side = (int) (0.5f * (float) (ww - colGap - 2 * colW));

    // Height 100 gives hh2 94, a caption row of 27, gaps of 1 and 3, and a knob of height 63 at y
    // 33.
    const int rowH = juce::jmin (hh2, (int) (0.29f * (float) hh2));
    const int labelW = colW - juce::jmin (colW, (int) (0.1f * (float) rowH));
    const int ddW = juce::jmin (labelW, (int) (1.1f * (float) rowH));
    const int gap1 = juce::jmin (hh2 - rowH, 1);
    const int rem = hh2 - rowH - gap1;
    const int gap2 = juce::jmax ((int) (0.06f * (float) rem), 1);
    const int knobH = juce::jmax (rem - gap2, 0);
    const int knobY = t + 1 + rowH + gap1 + gap2;

    // Same order as the constructor's entries: index 0 is X, 1 is Y.
    DdItem* items[] = { &xDdItem, &yDdItem };
    for (int i = 0; i < 2; ++i)
    {
        const int x = mx + side + i * (colW + colGap);
        caption (i).setBounds (x, t + 1, labelW - ddW, rowH);
        // The item takes the row's right end, one pixel in on each side; jmax before the
        // subtraction stops tiny sizes from going negative.
        items[i]->setBounds (x + labelW - ddW + 1, t + 2, juce::jmax (ddW, 2) - 2, juce::jmax (rowH, 2) - 2);
        knob (i).setBounds (x, knobY, colW, knobH);
    }
}

/*
 * Fills a popup with one outlined icon per figure and reports the clicked figure's index through
 * onPick. Icons are built once in a 100 by 100 box; resized() merely places the buttons, figure n
 * in row n / 2 and column n % 2.
 */
#include "gui/mod/TwodShapeSelPanel2.h"

TwodShapeSelPanel2::TwodShapeSelPanel2 (int w, int h, std::function<void (int)> onPick)
    : idealWidth (w), idealHeight (h)
{
    const auto colour = theme->colour[QoVorbel4_ColorTheme::twodLfoColour];
    for (int n = 0; n < TwodLfoShapeHelper::numFigures; ++n)
    {
        auto& b = buttons[(size_t) n];
        b = std::make_unique<juce::ShapeButton> ("", colour.darker (0.7f), colour.brighter (0.1f), colour);
        addAndMakeVisible (*b);
        juce::Path figure, outline;
        shapes->createShapePath (figure, n, { 0.0f, 0.0f, 100.0f, 100.0f }, 0.0f, 0.0f, 1.0f);
        juce::PathStrokeType (4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, figure);
        b->setShape (outline, true, true, false);
        b->onClick = [this, onPick, n]
        {
            // The pick is delivered before triggerMenuItem() dismisses the menu, after which this
            // component may be gone.
            onPick (juce::jlimit (0, TwodLfoShapeHelper::numFigures - 1, n));
            triggerMenuItem();
        };
    }
}

TwodShapeSelPanel2::~TwodShapeSelPanel2() = default;

void TwodShapeSelPanel2::paint (juce::Graphics& g)
{
    g.fillAll (theme->colour[QoVorbel4_ColorTheme::controlBg]);
}

void TwodShapeSelPanel2::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void TwodShapeSelPanel2::resized()
{
    const int W = getWidth(), H = getHeight();
    const int vm = (int) (0.038f * (float) W);
    const int iw = juce::jmax (W, 2) - 2;
    const int ih = juce::jmax (H - 2 * vm, 0);
    const int bh = (int) (0.29f * (float) ih);
    const int rg = (int) (0.055f * (float) ih);
    // Leftover height is split above and below the rows. At 112 by 118, vm is 4, bh is 31 and rg
    // is 6, so the rows start at 6, 43 and 80.
    const int y0 = vm + (int) ((double) (ih - 2 * rg - 3 * bh) / 2.0);
    const int lw = juce::jmin (iw, (int) (0.47f * (float) iw));
    for (int r = 0; r < 3; ++r)
    {
        const int y = y0 + r * (bh + rg);
        buttons[(size_t) (2 * r)]->setBounds (1, y, lw, bh);
        buttons[(size_t) (2 * r + 1)]->setBounds (lw + 1, y, iw - lw, bh);
    }
}

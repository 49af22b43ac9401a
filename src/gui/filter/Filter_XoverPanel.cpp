/*
 * Places a display above three band units and joins them with connector lines. The layout stores
 * the display frame and two separator rectangles, and updateDrawPath combines these with the
 * display's current split positions. The lines are a snapshot, so they must be rebuilt after a
 * layout and whenever a split moves. Binding and recall are passed on to the bands and the
 * display.
 */
#include "gui/filter/Filter_XoverPanel.h"

#include "gui/filter/FilterPanelStyle.h"

Filter_XoverPanel::Filter_XoverPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree state,
                                      QoParamAttacher& attacher)
    : stateTree (state)
{
    connectors.setFill (juce::Colour (0xff959595));
    addAndMakeVisible (connectors);
    addAndMakeVisible (background);
    background.setFill (theme->colour[7]);
    addAndMakeVisible (display);
    for (auto& b : bands)
        addAndMakeVisible (b);

    for (int b = 0; b < numBands; ++b)
        bands[(size_t) b].setAttachment (apvts, stateTree, attacher, b);
    display.bindTo (stateTree);
}

Filter_XoverPanel::~Filter_XoverPanel() = default;

void Filter_XoverPanel::pageShown()
{
    for (auto& b : bands)
        b.checkModListenerState();
    // The lines are taken afresh here, so a split moved while the page was hidden is picked up.
    updateDrawPath();
}

void Filter_XoverPanel::loadStateFromVt (juce::ValueTree child)
{
    for (auto& b : bands)
    {
        b.loadStateFromVt (child);
        // Inside the loop on purpose: the points are set again after each band, the last one
        // included.
        display.loadStateFromVt (child);
    }
}

void Filter_XoverPanel::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const float mv = juce::jmax (0.007f * H, 1.0f);
    const float ww = juce::jmax (W - 2.0f, 0.0f);
    const float wh = juce::jmax (H - 2.0f * mv, 0.0f);
    const float g1 = juce::jmin (wh, juce::jmax (0.01f * wh, 1.0f));
    const float y0 = mv + g1, rh = wh - g1;
    const float g2 = juce::jmin (ww, juce::jmax (0.01f * rh, 1.0f));
    const float cw = ww - g2;

    const float sh = juce::jmin (rh, (float) (int) (0.28f * H));
    const float e = 0.06f * cw;
    const float fh = sh - juce::jmin (sh, 0.05f * sh);
    const float q = juce::jmax (0.05f * fh, 1.0f);
    const float dw = juce::jmax (juce::jmax (cw - 2.0f * e, 0.0f) - 2.0f * q, 0.0f);
    display.setBounds (juce::roundToInt (1.0f + e + q), juce::roundToInt (y0 + q), juce::roundToInt (dw),
                       juce::roundToInt (juce::jmax (fh - 2.0f * q, 0.0f)));
    // The frame has the display's left edge and width and reaches q beyond it above and below.
    // updateDrawPath adds split positions to this x, so the two left edges must stay equal.
    displayFrame = { 1.0f + e + q, y0, dw, fh };
    juce::Path plate;
    plate.addRoundedRectangle (displayFrame, 4.0f);
    background.setPath (plate);

    const float below = rh - sh;
    const float g3 = juce::jmin (below, juce::jmax (0.07f * below, 1.0f));
    const float by = y0 + sh + g3, bh = below - g3;
    // The outer bands take a third each and the middle one the remainder: cw at 900 gives lw about
    // 300, mx 301, r 600, hw 300 and hx 601.
    const float lw = juce::jmin (cw, cw * 0.333333f);
    const float mx = lw + 1.0f, r = cw - lw;
    const float hw = juce::jmin (r, lw);
    const float hx = r + mx - hw;
    separators[0] = { mx - 0.5f, by, 1.0f, bh };
    separators[1] = { hx - 0.5f, by, 1.0f, bh };

    const int iby = juce::roundToInt (by), ibh = juce::jmax (juce::roundToInt (bh), 0);
    const int ilw = juce::roundToInt (lw), imx = juce::roundToInt (mx), ihx = juce::roundToInt (hx);
    const int imw = juce::roundToInt (r - hw), ihw = juce::roundToInt (hw);
    // One inset, taken from the low band's width, serves all three bands so that their margins
    // match.
    const int i = (int) (0.03f * (float) ilw);
    bands[0].setBounds (1 + i, iby, juce::jmax (ilw - 2 * i, 0), ibh);
    bands[1].setBounds (imx + i, iby, juce::jmax (imw - 2 * i, 0), ibh);
    bands[2].setBounds (ihx + i, iby, juce::jmax (ihw - 2 * i, 0), ibh);

    // Comes last because it reads the frame, the separators and the display placed above.
    updateDrawPath();
}

void Filter_XoverPanel::updateDrawPath()
{
    const auto& f = displayFrame;
    const float stub = juce::jmax (0.11f * f.getHeight(), 1.0f);
    juce::Path lines;
    for (int k = 0; k < 2; ++k)
    {
        const auto& s = separators[(size_t) k];
        const float x = f.getX() + display.getSplitX (k);
        const float sx = s.getX() - 0.5f;
        // Each line drops from its split point by the stub, runs sideways to its separator, then
        // follows that down to the bottom of the bands. A frame 100 high gives a stub of 11.
        lines.startNewSubPath (x, f.getBottom());
        lines.lineTo (x, f.getBottom() + stub);
        lines.lineTo (sx, f.getBottom() + stub);
        lines.lineTo (sx, s.getY());
        lines.lineTo (sx, s.getBottom());
    }
    connectors.setPath (FilterPanelStyle::strokeOutline (lines, 1.0f));
}

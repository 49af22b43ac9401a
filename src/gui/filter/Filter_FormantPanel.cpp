/*
 * Fans page events out to four vowel units and a centre panel, which hold the controls themselves.
 * The constructor attaches each child once to the host parameters and the shared state tree,
 * telling every unit its number; showing the page or recalling a state then visits the same five
 * children. Only the layout and three drawn paths belong to the page itself.
 */
#include "gui/filter/Filter_FormantPanel.h"

#include "gui/filter/FilterPanelStyle.h"

using FilterPanelStyle::part;

Filter_FormantPanel::Filter_FormantPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree state,
                                          QoParamAttacher& attacher)
    : stateTree (state)
{
    // Added before the centre and the units, so the paths are drawn behind them.
    for (auto* d : { &separators, &backdrop, &outline })
        addAndMakeVisible (*d);
    separators.setFill (juce::Colour (0xff070707));
    backdrop.setFill (theme->colour[7]);
    outline.setFill (juce::Colour (0xff050505));
    addAndMakeVisible (center);
    for (auto& u : units)
        addAndMakeVisible (u);

    for (int k = 0; k < Formant_UnitPanel::numUnits; ++k)
        units[(size_t) k].setAttachment (apvts, stateTree, attacher, k);
    center.setAttachment (apvts, stateTree, attacher);
}

Filter_FormantPanel::~Filter_FormantPanel() = default;

void Filter_FormantPanel::pageShown()
{
    for (auto& u : units)
        u.checkModListenerState();
    center.checkModListenerState();
    center.getPad().takeEnginePosition();
}

void Filter_FormantPanel::loadStateFromVt (juce::ValueTree child)
{
    for (auto& u : units)
        u.loadStateFromVt (child);
    center.loadStateFromVt (child);
}

void Filter_FormantPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int mx = juce::jlimit (1, 12, part (w, 0.01f)), my = juce::jlimit (1, 10, part (h, 0.02f));
    const int W = juce::jmax (w - 2 * mx, 0), H = juce::jmax (h - 2 * my, 0);
    const int L = juce::jmin (W, part (W, 0.2f));
    // Takes the left column's width, capped by what is left, so both columns together never exceed
    // W.
    const int R = juce::jmin (W - L, L);
    const int rx = mx + W - R;
    const int c = part (H, 0.05f);
    const int C = juce::jmax (W - L - R - 2 * c, 0);
    // B is the remainder, not a second rounding, so the two rows fill H exactly: if H is 101 and T
    // is 50, B is 51.
    const int T = juce::jmin (H, part (H, 0.5f)), B = H - T;
    const int pT = part (T, 0.03f), pB = part (B, 0.03f);
    const auto cell = [] (int x, int y, int cw, int ch, int inset) {
        return juce::Rectangle<int> (x + inset, y + inset, juce::jmax (cw - 2 * inset, 0), juce::jmax (ch - 2 * inset, 0));
    };
    units[0].setBounds (cell (mx, my, L, T, pT));
    units[1].setBounds (cell (rx, my, R, T, pT));
    units[2].setBounds (cell (mx, my + T, L, B, pB));
    units[3].setBounds (cell (rx, my + T, R, B, pB));
    center.setBounds (cell (mx + L + c, my, C, H, juce::jmax (part (H, 0.02f), 2)));

    juce::Path lines;
    // At h = 200 the line covers 99.5 to 100.5, centred on half the height.
    const float midY = (float) h / 2.0f - 0.5f;
    lines.addRectangle ((float) mx, midY, (float) L, 1.0f);
    lines.addRectangle ((float) rx, midY, (float) R, 1.0f);
    separators.setPath (lines);
    juce::Path plate;
    plate.addRoundedRectangle ((float) (mx + L + c), (float) my, (float) C, (float) H, 2.0f);
    backdrop.setPath (plate);
    outline.setPath (FilterPanelStyle::strokeOutline (plate, 0.5f));
}

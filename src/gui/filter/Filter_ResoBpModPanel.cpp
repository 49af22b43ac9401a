/*
 * Draws a connector diagram and places two modulation slots inside its box. The constructor sets
 * the colours, and resized rebuilds the diagram from the current size, so path and slots come from
 * the same measurements. The slots are bound from outside, through the public array.
 */
#include "gui/filter/Filter_ResoBpModPanel.h"

#include "gui/filter/FilterPanelStyle.h"

Filter_ResoBpModPanel::Filter_ResoBpModPanel()
{
    using C = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;
    addAndMakeVisible (diagram);
    diagram.setFill (juce::Colour (0xff9f9f9f));

    for (int k = 0; k < 2; ++k)
    {
        auto& slot = slots[(size_t) k];
        addAndMakeVisible (slot);
        slot.slotIndex = k;
        slot.setFontSizeFactor (0.75f);
        slot.bgColour = c[C::knobBg];
        slot.depthKnob.setColour (juce::Slider::backgroundColourId, c[C::knobBg]);
        slot.thumbColour = c[C::filterKnobOutline];
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c[C::filterKnobOutline]);
    }
}

void Filter_ResoBpModPanel::resized()
{
    const auto W = (float) juce::jmax (getWidth() - 2, 0);
    const auto H = (float) juce::jmax (getHeight() - 2, 0);

    const auto t = juce::jmin (W, 0.333333f * W);
    // The last third is measured from the right edge and the middle takes the remainder, so the
    // widths add up to W: for W = 300 they are about 100 each, starting near 1, 101 and 201.
    const std::array<float, 3> thirdX { 1.0f, t + 1.0f, W + 1.0f - juce::jmin (W - t, t) };
    const auto m = W - t - juce::jmin (W - t, t);
    const std::array<float, 3> thirdW { t, m, juce::jmin (W - t, t) };

    juce::Path p;
    for (size_t i = 0; i < 3; ++i)
        p.addRectangle (thirdX[i] + 0.15f * thirdW[i], 1.0f, 0.7f * thirdW[i], 1.0f);

    const auto boxX = t + 1.0f + 0.07f * m;
    const auto boxW = m - 2.0f * 0.07f * m;
    // For H = 100, hb is 80 and offset 14.4, so the box runs from y = 25.4 to 91 and leaves room
    // above it for the connectors.
    const auto hb = H - 0.2f * H;
    const auto offset = juce::jmin (hb, 0.18f * hb);
    const auto boxY = 0.1f * H + 1.0f + offset;
    const auto boxH = hb - offset;

    p.addRectangle (boxX - 0.5f, boxY + 0.2f * boxH, 1.0f, 0.6f * boxH);
    p.addRectangle (boxX + boxW - 0.5f, boxY + 0.2f * boxH, 1.0f, 0.6f * boxH);
    p.addRectangle (boxX + 0.25f * boxW, boxY, 0.5f * boxW, 1.0f);

    juce::Path connectors;
    const auto midY = boxY + 0.5f * boxH;
    const auto centre = [&] (size_t i) { return thirdX[i] + 0.5f * thirdW[i] - 0.5f; };
    connectors.startNewSubPath (centre (0), 2.0f);
    connectors.lineTo (centre (0), midY);
    connectors.lineTo (boxX, midY);
    connectors.startNewSubPath (centre (2), 2.0f);
    connectors.lineTo (centre (2), midY);
    connectors.lineTo (boxX + boxW, midY);
    connectors.startNewSubPath (centre (1), 2.0f);
    connectors.lineTo (centre (1), boxY);
    // The diagram is filled, not stroked, so the open connector lines must first become outlines
    // one unit wide.
    p.addPath (FilterPanelStyle::strokeOutline (connectors, 1.0f));
    diagram.setPath (p);

    const int Wr = juce::jmax (juce::roundToInt (boxW), 2);
    const int Hr = juce::jmax (juce::roundToInt (boxH), 2);
    const int mg = juce::jlimit (1, 12, (int) (0.14f * (float) (Hr - 2)));
    const int s = juce::jmax (Hr - 2 - 2 * mg, 0);
    // f is the width the two square slots leave over, a third of it going between them. A box of
    // 100 by 60 gives mg = 8, s = 42, f = 14 and g = 4, with 5 left at either side.
    const int f = Wr - 2 - 2 * s;
    const int g = (int) (0.33f * (float) f);
    const int x = juce::roundToInt (boxX) + 1 + (f - g) / 2;
    const int y = juce::roundToInt (boxY) + 1 + mg;
    slots[0].setBounds (x, y, s, s);
    slots[1].setBounds (x + s + g, y, s, s);
}

/*
 * Supplies the texts, defaults and colour of four value boxes to ModKnobBlock and arranges them in
 * two columns and two rows.
 */
#include "gui/mod/Mod_EnvfNumboxPanel.h"

// The colour is needed before the base class is built, so a temporary shared pointer fetches the
// theme.
Mod_EnvfNumboxPanel::Mod_EnvfNumboxPanel()
    : ModKnobBlock ({ { "d", "In Gain", "Adjusts the input level", 0.5f, ModValueText::decibels, true },
                      { "e", "Rise", "Controls the smoothness of the attack portion", 0.0f, ModValueText::percent },
                      { "f", "Fall", "Controls the smoothness of the release portion", 0.3f, ModValueText::percent },
                      { "g", "Delay", "Sets the delay time", 0.0f, ModValueText::delayTime } },
                    { juce::SharedResourcePointer<QoVorbel4_ColorTheme>()->colour[QoVorbel4_ColorTheme::envfColour], 0.78f,
                      "Medium", juce::Justification::centredLeft, false, 0.75f, 2 })
{
}

void Mod_EnvfNumboxPanel::resized()
{
    const int w = getWidth();
    const int indent = juce::jmin (w - 1, juce::jlimit (1, 8, (int) (0.01f * (float) w)));
    const int h = juce::jmax (getHeight(), 2) - 2;
    const int uh = juce::jmin (h, (int) (0.5f * (float) h));
    // The lower row takes what the truncated half leaves, so an odd pixel is not lost; rw does the
    // same for the right column.
    const int lh = h - uh;
    const int mg = (int) (0.03f * (float) uh);

    const int rest = w - 1 - indent;
    const int lw = juce::jmin (rest, (int) (0.5f * (float) rest));
    const int rw = rest - lw;
    const int xs[] = { indent + mg, indent + lw + mg };
    const int ws[] = { juce::jmax (lw - 2 * mg, 0), juce::jmax (rw - 2 * mg, 0) };

    // Stacks a caption, a gap and a box in one cell. At 201 by 102 a row is 50 high and mg is 1,
    // so the cell is 48: caption 13, gap 1, box 34.
    auto place = [&] (int k, int column, int rowTop, int rowHeight)
    {
        const int cell = juce::jmax (rowHeight - 2 * mg, 0);
        const int lab = juce::jmin (cell, (int) (0.28f * (float) cell));
        const int g = juce::jmin (cell - lab, (int) (0.15f * (float) lab));
        caption (k).setBounds (xs[column], rowTop + mg + 1, ws[column], lab);
        knob (k).setBounds (xs[column], rowTop + mg + 1 + lab + g, ws[column], cell - lab - g);
    };
    // The placing order differs from the table: In Gain and Delay on top, Rise and Fall below.
    place (inGain, 0, 0, uh);
    place (delay, 1, 0, uh);
    place (rise, 0, uh, lh);
    place (fall, 1, uh, lh);
}

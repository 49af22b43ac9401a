/*
 * Joins eight waveform icons into one block, either two columns or two rows. The constructor fixes
 * which button edges meet, and resized() places the buttons in the same index order. A new
 * selection arrives through the base class, which sets the buttons and then calls followed() to
 * tell the enclosing LFO context.
 */
#include "gui/widgets/LFO_WaveformButton.h"

#include "gui/base/QoGuiContracts.h"

LFO_WaveformButton::LFO_WaveformButton (int l)
    : QoAsyncSelector ({ "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" }, "Selects the waveform", 7.0),
      layout ((juce::uint8) l)
{
    setButtonLook (*buttonLaf);
    using T = QoVorbel4_ColorTheme;
    setButtonColours (theme->colour[T::selectorOnBg], theme->colour[T::selectorOffBg], theme->colour[T::selectorOffText],
                      theme->colour[T::selectorOnText]);

    using B = juce::Button;
    const int L = B::ConnectedOnLeft, R = B::ConnectedOnRight, U = B::ConnectedOnTop, D = B::ConnectedOnBottom;
    const int columns[8] = { R | D, R | U | D, R | U | D, R | U, L | D, L | U | D, L | U | D, L | U };
    const int rows[8] = { R | D, L | R | D, L | R | D, L | D, R | U, L | R | U, L | R | U, L | U };
    // Buttons 0 to 3 form the left column or top row, 4 to 7 the other; resized() must keep this
    // order, or joined edges would face outwards.
    for (int i = 0; i < 8; ++i)
        getButton (i).setConnectedEdges (layout == 1 ? columns[i] : rows[i]);
}

LFO_WaveformButton::~LFO_WaveformButton()
{
    // The look-and-feel member is released before the base class destroys the buttons, so they let
    // go of it here.
    clearButtonLooks();
}

void LFO_WaveformButton::resized()
{
    const int W = juce::jmax (getWidth(), 2) - 2;
    const int H = juce::jmax (getHeight(), 2) - 2;

    if (layout == 1)
    {
        // An inner height of 100 gives rows of 24 and y0 = (100 − 96) / 2 + 1 = 3, which centres
        // the rounding loss.
        const int r = (int) ((float) H * 0.245f);
        const int y0 = (int) ((H - 4 * r) * 0.5) + 1;
        const int c = juce::jmax ((int) ((float) W * 0.5f), 0);
        for (int k = 0; k < 4; ++k)
        {
            getButton (k).setBounds (1, y0 + k * r, c, r);
            getButton (k + 4).setBounds (c + 1, y0 + k * r, c, r);
        }
        return;
    }

    const int c = (int) ((float) W * 0.245f);
    const int x0 = (int) ((W - 4 * c) * 0.5) + 1;
    const int r = (int) ((float) H * 0.5f);
    for (int k = 0; k < 4; ++k)
    {
        getButton (k).setBounds (x0 + k * c, 1, c, r);
        getButton (k + 4).setBounds (x0 + k * c, r + 1, c, r);
    }
}

void LFO_WaveformButton::followed()
{
    if (auto* lfo = findParentComponentOfClass<QoLfoWaveContext>())
        lfo->waveformChanged();
}

/*
 * Describes the grain shifter's four knobs as data for the delay base class and places that
 * section's header; nothing is bound here. The table pairs each parameter letter with its range,
 * default and text function.
 */
#include "gui/fx/FX_GrnDLPnl.h"

#include "gui/fx/DelayValueText.h"
#include "gui/fx/ModFxValueText.h"

namespace DelayTexts = DelayValueText;

FX_GrnDLPnl::FX_GrnDLPnl (int id, FxDataHandler& fxDataToUse)
    : FX_DelaySectionPanelBase (
          id, fxDataToUse,
          { ".fxgrndl", "GRAIN DLY", 0.76f, "Grain  \nShifter", 0.5f, "Grain shifter on/off", true,
            { { { "Tune", "Shifts the pitch of the delayed signal +/- 12st", 'p', 0.0f, 0.0, -12.0, 12.0, 1.0, DelayTexts::tune, true, 0.92f },
                { "Fine", "Shifts the pitch of the delayed signal +/- 100cents", 'q', 0.5f, 0.5, 0.0, 1.0, 0.0, DelayTexts::fineGrain, true,
                  0.92f },
                { "Length", "Sets the grain length", 'r', 0.5f, 0.5, 0.0, 1.0, 0.0, DelayTexts::grainLength, false, 0.85f },
                { "Pitch Rnd", "Adds a small randomness to the pitch shift", 's', 0.0f, 0.0, 0.0, 1.0, 0.0,
                  ModFxValueText::percent, false, 0.85f } } } })
{
}

void FX_GrnDLPnl::layOutHeader (juce::Rectangle<int> header)
{
    // All further sizes come from the padded rectangle; the power square is centred in its height.
    const int pad = share (0.15f, header.getHeight());
    const auto inner = header.reduced (pad);
    const int px = inner.getX(), py = inner.getY(), hw = inner.getWidth(), hh = inner.getHeight();
    const int sq = juce::jmin (hw, share (0.8f, hh));
    sectionPowerButton.setBounds (px, py + hh / 2 - sq / 2, sq, sq);

    // The gap is capped by the width left beside the square, so rem cannot go negative in a narrow
    // header.
    const int g = juce::jmin (hw - sq, share (0.17f, sq));
    const int rem = hw - sq - g;
    const int abW = juce::jmin (rem, share (0.17f, rem));
    abButton.setBounds (px + hw - abW, py, abW, hh);

    // The caption gets the rest, less a gap before the A/B toggle: rem 100 gives about 17 for the
    // toggle, 8 for the gap and 75 for the caption with its indent.
    const int rem2 = rem - abW;
    const int lw = rem2 - juce::jmin (rem2, share (0.5f, abW));
    const int lg = share (0.18f, lw);
    sectionLabel.setBounds (px + sq + g + lg, py, juce::jmax (lw - lg, 0), hh);
}

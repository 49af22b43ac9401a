/*
 * Describes the modulated delay's panel as data: the constructor hands the base class four knob
 * rows with their captions, letters, defaults, ranges and text functions, and the one method
 * places the section caption.
 */
#include "gui/fx/FX_ModDLPnl.h"

#include "gui/fx/DelayValueText.h"

namespace DelayTexts = DelayValueText;

FX_ModDLPnl::FX_ModDLPnl (int id, FxDataHandler& fxDataToUse)
    : FX_DelaySectionPanelBase (
          id, fxDataToUse,
          { ".fxmoddl", "MOD DLY", 0.75f, "Modulation", 0.71f, nullptr, false,
            { { { "Rate", "Sets the modulation speed", 'p', 0.367313f, (double) 0.367313f, 0.0, 1.0, 0.0, DelayTexts::modRate, false, 0.92f },
                { "Depth", "Sets the modulation depth", 'q', 0.5f, 0.5, 0.0, 1.0, 0.0, DelayTexts::floorPercent, false, 0.92f },
                { "Stereo", "Sets the stereo width", 'r', 0.5f, 0.5, 0.0, 1.0, 0.0, DelayTexts::floorHundred, false, 0.92f },
                { "----", "", 's', 0.8f, 0.5, 0.0, 1.0, 0.0, DelayTexts::none, false, 0.92f } } },
            3 })
{
}

void FX_ModDLPnl::layOutHeader (juce::Rectangle<int> header)
{
    // The trim comes from the height alone and applies to all four sides.
    sectionLabel.setBounds (header.reduced (share (0.16f, header.getHeight())));
}

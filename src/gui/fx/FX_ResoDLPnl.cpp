/*
 * Describes the resonator delay to the shared delay panel as a table of four controls, each with
 * its letter, default, range and value text, and overrides only the layout of the section's header
 * bar.
 */
#include "gui/fx/FX_ResoDLPnl.h"

#include "gui/fx/DelayValueText.h"

namespace DelayTexts = DelayValueText;

FX_ResoDLPnl::FX_ResoDLPnl (int id, FxDataHandler& fxDataToUse)
    : FX_DelaySectionPanelBase (
          id, fxDataToUse,
          { ".fxresdl", "RESO DLY", 0.75f, "Resonator", 0.68f, "Resonator on/off", false,
            { { { "Note", "Sets the pitch", 'p', 36.0f, 36.0, 0.0, 72.0, 1.0, DelayTexts::note, false, 0.92f },
                { "Fine", "Sets the pitch fine", 'q', 0.5f, 0.5, 0.0, 1.0, 0.0, DelayTexts::fineCents, true, 0.92f },
                { "Decay", "Sets the decay time", 'r', 0.5f, 0.5, 0.0, 1.0, 0.0, DelayTexts::floorHundred, false, 0.92f },
                { "Color", "Controls the sound color", 's', 0.8f, (double) 0.8f, 0.0, 1.0, 0.0, DelayTexts::floorHundred, false, 0.92f } } } })
{
}

void FX_ResoDLPnl::layOutHeader (juce::Rectangle<int> header)
{
    const int pad = share (0.16f, header.getHeight());
    const auto inner = header.reduced (pad);
    const int hw = inner.getWidth(), hh = inner.getHeight();
    const int pw = juce::jmin (hw, share (0.9f, hh));
    // The limits hw and hw - pw keep the toggle and the gap inside the bar, so the caption's width
    // hw - pw - g never goes negative on a narrow panel.
    const int g = juce::jmin (hw - pw, share (0.33f, pw));
    sectionPowerButton.setBounds (inner.getX(), inner.getY(), pw, hh);
    sectionLabel.setBounds (inner.getX() + pw + g, inner.getY(), hw - pw - g, hh);
}

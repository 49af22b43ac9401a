/*
 * Runs the gate unit's panel: a column of two knobs on the left, and on the right a level display
 * above a pair of time boxes. Two tables drive it, one for making and binding the knobs and one
 * for writing defaults. Once the knobs are bound, the display is told to follow their sliders. The
 * power state reaches all these controls through onoffButtonStateChange, and the background boxes
 * are rebuilt on each layout.
 */
#include "gui/fx/FX_GatePnl.h"

#include "gui/fx/FxDynamicsText.h"
#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
/** Defaults in the order initialize writes them. */
const std::vector<FxUnitDefaults::Control>& gateDefaultRows()
{
    // The cast keeps the single-precision value that prepareParams binds with; a plain 0.03 would
    // be a slightly different number.
    static const std::vector<FxUnitDefaults::Control> rows { { 'c', 0.5, true }, { 'd', 0.5, true },
                                                             { 'e', (double) 0.03f, false }, { 'f', 0.5, false } };
    return rows;
}

// Letters and defaults must agree with the first two rows of gateDefaultRows.
const std::array<FxKnobRow, 2> gateKnobRows { {
    { "Thresh", "Sets the threshold level", 'c', 0.5f, false, FX_GatePnl::thresholdText },
    { "Ratio", "Sets the ratio", 'd', 0.5f, false, FX_GatePnl::ratioText },
} };

constexpr float gateKnobCaptionSize = 0.86f;
constexpr double gateKnobTextSize = 0.6;

int gateShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

juce::String FX_GatePnl::thresholdText (double v)
{
    // Runs from -60 dB at 0 to 0 dB at 1, cut down to hundredths: 0.5 gives -30 and 0.75 gives
    // -15.
    return FxValueText::number (std::floor (6000.0 * v - 6000.0) * 0.01) + " dB";
}

juce::String FX_GatePnl::ratioText (double v)
{
    // Only the exact end of the range reads as infinite; a value just below it goes to the shared
    // ratio text.
    return v == 1.0 ? juce::String ("Inf  :  1") : FxDynamicsText::ratioText (v);
}

FX_GatePnl::FX_GatePnl (int id, FxDataHandler& fxDataToUse) : FX_UnitPanelBase (id, fxDataToUse), display (*this, fxDataToUse.gate)
{
    setUnitIdentity (".fxgate", "GATE", 0.85f, 1.24f);

    // The two boxes go in before the display and the controls, so they lie behind them.
    for (auto* panel : { &displayPanel, &boxPanel })
    {
        addAndMakeVisible (*panel);
        panel->setInterceptsMouseClicks (false, false);
        panel->setFill (make.boxColour());
    }
    addAndMakeVisible (display);

    for (size_t k = 0; k < knobs.size(); ++k)
        gateKnobRows[k].make (make, knobLabels[k], knobs[k], gateKnobCaptionSize, gateKnobTextSize);

    timeBoxes.make (make);
}

void FX_GatePnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Must come first, since the bindings below use the adopted unitTree and head.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
        gateKnobRows[k].bind (knobs[k], unitTree, head, attacher);
    timeBoxes.bind (unitTree, attacher, head + "e0", 0.03f, head + "f0", 0.5f);

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, gateDefaultRows());
    setTrkCtrlSeqPrm (attacher);
    // Done after the knobs are bound, so the display starts from sliders that are already set up.
    display.followKnobs (knobs[0].valueSlider, knobs[1].valueSlider);
}

void FX_GatePnl::initialize()
{
    FxUnitDefaults::write (unitTree, head, gateDefaultRows());
}

void FX_GatePnl::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto& c : knobLabels)
        c.setEnabled (on);
    for (auto& c : knobs)
        c.setEnabled (on);
    timeBoxes.setEnabled (on);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &ctrlSeqTarget })
        c->setEnabled (on);
    display.setVisible (on);
}

void FX_GatePnl::resized()
{
    resizedGlobalItems();
    if (minimizeButton.getToggleState())
        return;

    const auto& area = contentBounds;
    const int mx = juce::jlimit (1, 12, gateShare (0.01f, area.getHeight())), my = juce::jlimit (1, 12, gateShare (0.03f, area.getHeight()));
    // ihRaw stays unclamped because the knob column applies its own lower limit to it further
    // down.
    const int iw = juce::jmax (area.getWidth() - 2 * mx, 0), ihRaw = area.getHeight() - 2 * my, ih = juce::jmax (ihRaw, 0);
    const int x1 = area.getX() + mx, y1 = area.getY() + my;

    // The knob column left, the display over the boxes right.
    const int rw = juce::jmin (iw, gateShare (0.685f, iw)), lw = iw - rw, xR = x1 + lw;
    const int g = juce::jmin (rw, gateShare (0.09f, lw)), fw = rw - g;
    // With ih = 210 the time boxes' band is 65 and the display's 145; g2 = 4 and d = 4 then give a
    // display box 137 high and a lower box 61 high.
    const int lh = gateShare (0.31f, ih), uh = ih - lh;
    const int g2 = gateShare (0.07f, lh), d = gateShare (0.031f, uh);

    const int fh = juce::jmax (uh - 2 * d, 0);
    const juce::Rectangle<int> displayArea (xR, y1 + d, juce::jmax (fw, 0), fh);
    juce::Path panelPath;
    panelPath.addRoundedRectangle (displayArea.toFloat(), 2.0f);
    displayPanel.setPath (panelPath);
    const int e = juce::jlimit (1, 6, gateShare (0.01f, fh));
    display.setBounds (displayArea.getX() + e, displayArea.getY() + e, juce::jmax (displayArea.getWidth() - 2 * e, 0),
                       juce::jmax (fh - 2 * e, 0));
    const int nh = lh - g2;
    juce::Path boxPath;
    boxPath.addRoundedRectangle (juce::Rectangle<int> (xR, y1 + uh, fw, nh).toFloat(), 2.0f);
    boxPanel.setPath (boxPath);

    const int gL = juce::jmax (gateShare (0.11f, lw), 2), colX = x1 + gL, cw = juce::jmax (lw - 2 * gL, 0);
    const int hh = juce::jmax (ihRaw, 4) - 4, rh = juce::jmax (gateShare (0.39f, hh), 0);
    // Half of what three shares of 0.33 leave is only a few pixels, so the column starts near the
    // top: hh = 206 gives 206 - 201 = 5, cut to 2.
    const int top = y1 + (int) (0.5 * (double) (hh - 3 * gateShare (0.33f, hh)));
    const int ch = gateShare (0.29f, rh), captionH = ch - juce::jmin (ch, juce::jlimit (1, 8, gateShare (0.1f, ch)));
    // With rh = 80 the second row starts 88 pixels below the first, its own height plus a gap of
    // 8.
    const int rows[] { top + 2, top + 2 + rh + gateShare (0.1f, rh) };
    for (size_t k = 0; k < 2; ++k)
    {
        knobLabels[k].setBounds (colX, rows[k], cw, captionH);
        knobs[k].setBounds (colX, rows[k] + ch, cw, rh - ch);
    }

    // The same rectangle as the path of boxPanel, so the boxes stay on their background only if
    // both are changed together.
    timeBoxes.layOut ({ xR, y1 + uh, fw, nh }, gL);
}

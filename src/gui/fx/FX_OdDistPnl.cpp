/*
 * Builds the overdrive and distortion unit's panel from small constant tables, so that captions,
 * parameter keys and text functions stay in step. The constructor makes the controls,
 * prepareParams ties them to the unit tree, and initialize writes the defaults back to that tree.
 * Knobs and bands are matched to their table rows by index alone. Layout happens in resized, which
 * works in whole pixels from the content area and places nothing while the unit is minimised.
 */
#include "gui/fx/FX_OdDistPnl.h"

#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

#include <cmath>

namespace
{
/** Defaults in the order initialize writes them. */
const std::vector<FxUnitDefaults::Control>& odDistDefaultRows()
{
    // The true rows are the three modulatable knobs, the false ones the selector and the plain
    // band sliders. Each number repeats the default given when the control is bound, so change
    // both together.
    static const std::vector<FxUnitDefaults::Control> rows { { 'f', 0.0, false }, { 'j', 0.5, false }, { 'k', 0.5, false },
                                                             { 'l', 0.5, false }, { 'c', 0.0, true },  { 'd', 0.5, true },
                                                             { 'e', 1.0, true } };
    return rows;
}

// Shows the drive as a whole number without a unit: 0.237 gives 23.7 and reads "24".
juce::String odDistDriveText (double v) { return FxValueText::number (FxValueText::roundHalfEven (100.0 * v)); }
juce::String odDistMixText (double v) { return FxValueText::percentHalfEven (v); }

// Row order must match the order of knobs and knobLabels, because the constructor, prepareParams
// and resized all go by index. The true flag is on Gain, the row with a signed text.
const std::array<FxKnobRow, 3> odDistKnobRows { {
    { "Drive", "Sets the drive level", 'c', 0.0f, false, odDistDriveText },
    { "Gain", "Sets the output gain", 'd', 0.5f, true, FxValueText::signedGainDb },
    { "Mix", "Adjusts the mix balance", 'e', 1.0f, false, odDistMixText },
} };

// One band gain: the name serves as both caption and slider name, and the suffix follows head to
// form the parameter key.
struct odDistBand
{
    const char* name;
    const char* tooltip;
    const char* suffix;
};
const std::array<odDistBand, 3> odDistBands { { { "Low", "Low gain", "j0" }, { "Mid", "Mid gain", "k0" }, { "High", "High gain", "l0" } } };

constexpr float odDistKnobCaptionSize = 0.88f, odDistBandCaptionSize = 0.9f;
constexpr double odDistKnobTextSize = 0.65;

// Takes a fraction of a length and drops the remainder, so parts never add up to more than
// planned: 0.03 of 150 is 4.5 and gives 4.
int odDistShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

juce::String FX_OdDistPnl::bandText (double v)
{
    // The sign depends on v and not on the floored number, so 0.5 has none and 1.0 gives 100
    // tenths, a positive 10 dB.
    return juce::String (v > 0.5 ? "+" : "") + FxValueText::number (std::floor (200.0 * v - 100.0) * FxValueText::floatTenth) + " dB";
}

FX_OdDistPnl::FX_OdDistPnl (int id, FxDataHandler& fxDataToUse) : FX_UnitPanelBase (id, fxDataToUse)
{
    setUnitIdentity (".fxoddist", "OD/DIST", 0.78f, 0.9f);

    // Added before the band controls, so it is painted behind them.
    addAndMakeVisible (bandBox);
    bandBox.setInterceptsMouseClicks (false, false);
    bandBox.setFill (make.boxColour());
    addAndMakeVisible (driveTypeSelector);

    for (size_t k = 0; k < knobs.size(); ++k)
        odDistKnobRows[k].make (make, knobLabels[k], knobs[k], odDistKnobCaptionSize, odDistKnobTextSize);
    for (size_t k = 0; k < odDistBands.size(); ++k)
    {
        make.label (bandLabels[k], odDistBands[k].name, make.textColour(), odDistBandCaptionSize);
        bandLabels[k].setJustificationType (juce::Justification::centred);
        make.stripBox (bandSliders[k], odDistBands[k].name, odDistBands[k].tooltip, 0.72);
    }
}

void FX_OdDistPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
        odDistKnobRows[k].bind (knobs[k], unitTree, head, attacher);
    // The selector stores its type under "f0", the row that leads the defaults table.
    driveTypeSelector.prepareParams (unitTree, attacher, head + "f0");
    for (size_t k = 0; k < odDistBands.size(); ++k)
    {
        auto& slider = bandSliders[k];
        attacher.attachToSlider (unitTree, head + odDistBands[k].suffix, 0.5f, { 0.0, 1.0 }, slider);
        slider.getProperties().set (QoLafProps::biflag, 1.0);
        slider.textFromValueFunction = bandText;
    }

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, odDistDefaultRows());
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_OdDistPnl::initialize()
{
    FxUnitDefaults::write (unitTree, head, odDistDefaultRows());
}

void FX_OdDistPnl::onoffButtonStateChange()
{
    // The power and minimise buttons are left alone here, so the unit can still be switched on
    // again.
    const bool on = powerButton.getToggleState();
    for (auto& c : knobLabels)
        c.setEnabled (on);
    for (auto& c : knobs)
        c.setEnabled (on);
    for (auto& c : bandLabels)
        c.setEnabled (on);
    for (auto& c : bandSliders)
        c.setEnabled (on);
    driveTypeSelector.setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

void FX_OdDistPnl::resized()
{
    // Runs before contentBounds is read and also when minimised; after the early return the body's
    // controls keep their previous bounds.
    resizedGlobalItems();
    if (minimizeButton.getToggleState())
        return;

    const auto& area = contentBounds;
    const int m = juce::jlimit (1, 12, odDistShare (0.03f, area.getHeight()));
    const int x1 = area.getX() + m, y1 = area.getY() + m;
    // The margin is at least one pixel even in an empty area, so the inner size is held at zero or
    // more.
    const int w1 = juce::jmax (area.getWidth() - 2 * m, 0), h1 = juce::jmax (area.getHeight() - 2 * m, 0);

    // The band box across the top: three columns of caption over number box.
    const int topH = juce::jmin (h1, odDistShare (0.265f, h1));
    // The gap under the box comes out of topH. With h1 at 218, topH is 57, the gap 2 and boxH 55.
    const int boxH = topH - juce::jmin (topH, juce::jlimit (1, 8, odDistShare (0.05f, topH)));
    juce::Path box;
    box.addRoundedRectangle (juce::Rectangle<int> (x1, y1, w1, boxH).toFloat(), 2.0f);
    bandBox.setPath (box);

    const int py = odDistShare (0.15f, boxH), px = odDistShare (0.1f, boxH);
    const int bw = juce::jmax (w1 - 2 * px, 0), bh = juce::jmax (boxH - 2 * py, 0), by = y1 + py;
    const int colW = odDistShare (0.328f, bw), inset = odDistShare (0.1f, colW);
    const int cellW = juce::jmax (colW - 2 * inset, 0);
    // Truncated column widths leave a few pixels over, and half of them go to the left: bw 278
    // gives three columns of 91, 5 spare and a shift of 2.
    const int c0 = x1 + px + (int) ((double) (bw - 3 * colW) / 2.0);
    const int sliderH = juce::jmin (bh, odDistShare (0.62f, bh)), labH = bh - sliderH;
    const int gap = juce::jmin (sliderH, odDistShare (0.15f, sliderH));
    for (int k = 0; k < 3; ++k)
    {
        const int x = c0 + k * colW + inset;
        bandLabels[(size_t) k].setBounds (x, by, cellW, labH);
        bandSliders[(size_t) k].setBounds (x, by + labH + gap, cellW, sliderH - gap);
    }

    // Two rows of two columns: the selector and Drive; Gain and Mix at the bottom.
    const int lowGap = juce::jmin (h1 - topH, juce::jlimit (1, 12, odDistShare (0.08f, boxH)));
    const int ly = y1 + topH + lowGap, L = h1 - topH - lowGap;
    // r2 never exceeds r1, so both rows match: L 157 gives 77 and 77, and the 3 pixels over part
    // them, since the lower row is measured from the bottom.
    const int r1 = juce::jmin (L, odDistShare (0.492f, L)), r2 = juce::jmin (L - r1, r1);
    const int kW = odDistShare (0.45f, w1), sp = odDistShare (0.07f, w1);
    const int lx = x1 + (int) ((double) (w1 - sp - 2 * kW) / 2.0), rx = lx + kW + sp;

    const int e = odDistShare (0.02f, r1);
    driveTypeSelector.setBounds (lx + 1, ly + e, juce::jmax (kW, 2) - 2, juce::jmax (r1 - 2 * e, 0));
    const int lab1 = juce::jmin (r1, odDistShare (0.28f, r1));
    // Shortens only Drive's caption, while the knob still starts at lab1: r1 77 gives lab1 21, a
    // cut of 2 and a caption of 19.
    const int cut = juce::jmin (lab1, juce::jlimit (1, 8, odDistShare (0.1f, lab1)));
    knobLabels[0].setBounds (rx, ly, kW, lab1 - cut);
    knobs[0].setBounds (rx, ly + lab1, kW, r1 - lab1);

    const int y2 = ly + L - r2, lab2 = juce::jmin (r2, odDistShare (0.28f, r2));
    for (size_t k = 1; k < 3; ++k)
    {
        const int x = k == 1 ? lx : rx;
        knobLabels[k].setBounds (x, y2, kW, lab2);
        knobs[k].setBounds (x, y2 + lab2, kW, r2 - lab2);
    }
}

/*
 * Builds the pulse unit's panel: a rectifier selector and five knobs below a box with two cutoff
 * sliders. Constant rows describe the knobs, and the constructor, prepareParams and resized walk
 * them by index. The cutoff sliders hold 0 to 1 and become hertz only in their text functions.
 * Defaults are written by initialize, separately from the binding, so each default appears in two
 * places that must agree.
 */
#include "gui/fx/FX_PulseModPnl.h"

#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"

#include <cmath>
#include <tuple>

namespace
{
/** Defaults in the order initialize writes them: no "i", the rectifier keeps its mode. */
const std::vector<FxUnitDefaults::Control>& pulseDefaultRows()
{
    // The float literals are widened on purpose: 0.8f becomes about 0.800000012, the very number
    // Amp's row holds as its default. The same rows feed the preset exclusions, so "i" is absent
    // there as well.
    static const std::vector<FxUnitDefaults::Control> rows { { 'j', (double) 0.1033f, false }, { 'k', (double) 0.96731f, false },
                                                             { 'c', 0.5, true },  { 'd', 0.5, true },
                                                             { 'e', (double) 0.8f, true }, { 'f', 0.5, true },
                                                             { 'g', 1.0, true } };
    return rows;
}

// Shared by PW, Train and Amp: a whole number from 0 to 100 without a unit, so 0.237 reads "24".
juce::String pulseWholeText (double v) { return FxValueText::number (FxValueText::roundHalfEven (100.0 * v)); }
juce::String pulseMixText (double v) { return FxValueText::percentHalfEven (v); }

// The order fixes the places: the first two rows sit beside the selector and the last three fill
// the bottom row.
const std::array<FxKnobRow, 5> pulseKnobRows { {
    { "PW", "Sets the pulse width", 'c', 0.5f, false, pulseWholeText },
    { "Train", "Controls the pulse train", 'd', 0.5f, false, pulseWholeText },
    { "Amp", "Adjusts the amp level", 'e', 0.8f, false, pulseWholeText },
    { "Gain", "Sets the output gain", 'f', 0.5f, true, FxValueText::signedGainDb },
    { "Mix", "Adjusts the mix balance", 'g', 1.0f, false, pulseMixText },
} };

constexpr float pulseCaptionSize = 0.9f;
constexpr double pulseKnobTextSize = 0.65;

// Truncates to whole pixels: 0.24 of 226 is 54.24 and gives 54.
int pulseShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

juce::String FX_PulseModPnl::hpText (double v)
{
    // ln 20.05 and ln (1001 / 20.05).
    return FxValueText::cutHz (std::exp (2.998229153752578 + 3.9105256255626424 * v));
}

juce::String FX_PulseModPnl::lpText (double v)
{
    // ln 800.05 and ln (20001 / 800.05).
    return FxValueText::cutHz (std::exp (6.6846742257148835 + 3.218863325571287 * v));
}

FX_PulseModPnl::FX_PulseModPnl (int id, FxDataHandler& fxDataToUse) : FX_UnitPanelBase (id, fxDataToUse)
{
    setUnitIdentity (".fxplsm", "PULSEMOD", 0.75f, 1.04f);

    // Goes in ahead of the other controls so that it lies behind them.
    addAndMakeVisible (bgPath);
    bgPath.setInterceptsMouseClicks (false, false);
    bgPath.setFill (make.boxColour());
    addAndMakeVisible (rectSelector);

    for (size_t k = 0; k < knobs.size(); ++k)
        pulseKnobRows[k].make (make, knobLabels[k], knobs[k], pulseCaptionSize, pulseKnobTextSize);

    // All entries of the list must have one type. std::tuple turns the literals into const char
    // pointers, so tooltips of different lengths still fit. The copies hold pointers, so the loop
    // changes the members themselves.
    for (auto [label, slider, name, tooltip] : { std::tuple { &hpLabel, &hpSlider, "HP", "Sets the cutoff frequency of the highpass filter" },
                                                 std::tuple { &lpLabel, &lpSlider, "LP", "Sets the cutoff frequency of the lowpass filter" } })
    {
        make.label (*label, name, make.textColour(), pulseCaptionSize);
        label->setJustificationType (juce::Justification::centred);
        make.stripBox (*slider, name, tooltip, 0.72);
    }
}

void FX_PulseModPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
        pulseKnobRows[k].bind (knobs[k], unitTree, head, attacher);
    // The selector's key is the one that initialize leaves untouched.
    rectSelector.prepareParams (unitTree, attacher, head + "i0");
    attacher.attachToSlider (unitTree, head + "j0", 0.1033f, { 0.0, 1.0 }, hpSlider);
    hpSlider.textFromValueFunction = hpText;
    attacher.attachToSlider (unitTree, head + "k0", 0.96731f, { 0.0, 1.0 }, lpSlider);
    lpSlider.textFromValueFunction = lpText;

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, pulseDefaultRows());
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_PulseModPnl::initialize()
{
    FxUnitDefaults::write (unitTree, head, pulseDefaultRows());
}

void FX_PulseModPnl::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto& c : knobLabels)
        c.setEnabled (on);
    for (auto& c : knobs)
        c.setEnabled (on);
    // The box behind the filters is left out, so its look does not follow the power state.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &rectSelector, &hpLabel, &hpSlider, &lpLabel, &lpSlider, &ctrlSeqTarget })
        c->setEnabled (on);
}

void FX_PulseModPnl::resized()
{
    // Has to come before contentBounds is read. It runs for a minimised unit too, whose body
    // controls then keep their old bounds.
    resizedGlobalItems();
    if (minimizeButton.getToggleState())
        return;

    const auto& area = contentBounds;
    const int m = juce::jlimit (1, 12, pulseShare (0.03f, area.getHeight()));
    const int x1 = area.getX() + m, y1 = area.getY() + m;
    const int w1 = juce::jmax (area.getWidth() - 2 * m, 0), h1 = juce::jmax (area.getHeight() - 2 * m, 0);

    // The filter box across the top.
    const int topH = juce::jmin (h1, pulseShare (0.24f, h1));
    // The gap below the box is part of topH: 54 loses 7 and leaves a box of 47. The limits keep
    // the result at zero or more in a tiny panel.
    const int boxH = topH - juce::jmin (topH, juce::jlimit (1, 8, pulseShare (0.14f, topH)));
    juce::Path box;
    box.addRoundedRectangle (juce::Rectangle<int> (x1, y1, w1, boxH).toFloat(), 2.0f);
    bgPath.setPath (box);

    const int p = pulseShare (0.15f, boxH);
    const int rowX = x1 + p, rowW = juce::jmax (w1 - 2 * p, 0), rh = juce::jmax (boxH - 2 * p, 0);
    const int q = pulseShare (0.18f, rh);
    const int rowY = y1 + p + q, rowH = juce::jmax (rh - 2 * q, 0);
    // Splits a width into caption, a one-pixel gap and slider: 129 gives 38, 1 and 90. At zero
    // width every part is zero.
    const auto placeFilter = [rowY, rowH] (juce::Label& label, juce::Slider& slider, int x, int width)
    {
        const int lab = juce::jmin (width, pulseShare (0.3f, width));
        const int gap = juce::jmin (width - lab, 1);
        label.setBounds (x, rowY, lab, rowH);
        slider.setBounds (x + lab + gap, rowY, width - lab - gap, rowH);
    };
    const int hpW = juce::jmin (rowW, pulseShare (0.46f, rowW));
    const int lpW = juce::jmin (rowW - hpW, hpW);
    placeFilter (hpLabel, hpSlider, rowX, hpW);
    // Placed from the right edge, so the space left over falls between the two filters: a row of
    // 282 holds two of 129 with 24 between.
    placeFilter (lpLabel, lpSlider, rowX + rowW - lpW, lpW);

    // Two rows of three columns: the selector, PW and Train; Amp, Gain and Mix at the bottom.
    const int lowGap = juce::jmin (h1 - topH, juce::jlimit (1, 12, pulseShare (0.08f, boxH)));
    const int ly = y1 + topH + lowGap, L = h1 - topH - lowGap;
    // Both rows get the same height, and the remainder parts them: L 169 gives 83 and 83 with 3
    // pixels between.
    const int r1 = juce::jmin (L, pulseShare (0.492f, L)), r2 = juce::jmin (L - r1, r1);
    const int kW = pulseShare (0.299f, w1), sp = pulseShare (0.04f, w1);
    // Centres the three columns: w1 296 gives kW 88 and sp 11, so 10 pixels are spare and 5 go to
    // the left.
    const int cx0 = x1 + (int) ((double) (w1 - 2 * sp - 3 * kW) / 2.0);
    const int cx[] { cx0, cx0 + kW + sp, cx0 + 2 * (kW + sp) };

    const int e = pulseShare (0.05f, r1);
    rectSelector.setBounds (cx[0], ly + e, kW, juce::jmax (r1 - 2 * e, 0));
    const int lab1 = juce::jmin (r1, pulseShare (0.28f, r1));
    // Shortens the upper captions without moving their knobs: lab1 23 gives a cut of 2 and a
    // caption of 21.
    const int cut = juce::jmin (lab1, juce::jlimit (1, 8, pulseShare (0.1f, lab1)));
    // Column 0 belongs to the selector, hence k + 1.
    for (size_t k = 0; k < 2; ++k)
    {
        knobLabels[k].setBounds (cx[k + 1], ly, kW, lab1 - cut);
        knobs[k].setBounds (cx[k + 1], ly + lab1, kW, r1 - lab1);
    }

    // Measured up from the bottom edge, so the lower row ends exactly there whatever was lost to
    // truncation.
    const int y2 = ly + L - r2, lab2 = juce::jmin (r2, pulseShare (0.28f, r2));
    for (size_t k = 2; k < 5; ++k)
    {
        knobLabels[k].setBounds (cx[k - 2], y2, kW, lab2);
        knobs[k].setBounds (cx[k - 2], y2 + lab2, kW, r2 - lab2);
    }
}

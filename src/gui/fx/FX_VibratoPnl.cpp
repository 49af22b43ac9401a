/*
 * Builds, binds and lays out a vibrato unit of four modulatable knobs and two filter boxes. One
 * row table supplies the knobs' captions, tooltips, letters and texts, and its index also selects
 * the caption and the knob, so all three keep the same order. prepareParams adopts the unit tree
 * before it binds anything and ends with the delayed power refresh. The layout puts the filter
 * strip on top and hands the rest to the knob grid.
 */
#include "gui/fx/FX_VibratoPnl.h"

#include "gui/fx/FxKnobGrid.h"
#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
juce::String vibratoPercent (double v) { return FxValueText::percentHalfEven (v); }

const std::array<FxKnobRow, 4>& vibratoKnobRows()
{
    // The defaults here are repeated in vibratoDefaults, which initialize writes; the two must
    // agree.
    static const std::array<FxKnobRow, 4> rows { {
        { "Rate", "Sets the modulation speed", 'c', 0.5f, false, FX_VibratoPnl::rateText },
        { "Depth", "Sets the modulation depth", 'd', 0.35f, false, vibratoPercent },
        { "Stereo", "Sets the stereo width", 'e', 0.0f, false, vibratoPercent },
        { "Gain", "Sets the output gain level", 'f', 0.5f, true, FxValueText::gainDb12 },
    } };
    return rows;
}

// Shared by the defaults table and the bindings in prepareParams, so the two cannot drift apart.
constexpr double vibratoHpDefault = 0.0, vibratoLpDefault = 1.0;

/** Defaults in the order initialize writes them. */
const std::vector<FxUnitDefaults::Control>& vibratoDefaults()
{
    // The cast from 0.35f keeps the written default equal to the single-precision one in the
    // knob's row; a plain 0.35 would differ slightly.
    static const std::vector<FxUnitDefaults::Control> rows { { 'j', vibratoHpDefault, false }, { 'k', vibratoLpDefault, false },
                                                             { 'c', 0.5, true },        { 'd', (double) 0.35f, true },
                                                             { 'e', 0.0, true },        { 'f', 0.5, true } };
    return rows;
}

int vibratoShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

juce::String FX_VibratoPnl::rateText (double v)
{
    // The factor is ln 64, so the exponential runs from 1 to 64 and the quotient from 0 to 1. The
    // result is floored in hundredths: 0 gives 10, so 0.1 Hz; 0.5 gives 7 / 63 * 991 + 10 = 120.1,
    // so 1.2 Hz.
    const double r = std::floor (std::fma ((std::exp (v * 4.1588830833596715) - 1.0) / 63.0, 991.0, 10.0)) * 0.01;
    // Short numbers are padded to five characters before the unit.
    return FxValueText::number (r).paddedRight (' ', 5) + "Hz";
}

juce::String FX_VibratoPnl::hpText (double v)
{
    // Equal steps of v multiply the frequency by equal factors: 0 gives about 20 Hz, 0.5 about 142
    // Hz and 1 about 1001 Hz.
    return FxValueText::cutHz (std::exp (std::fma (v, 3.9105256255626424, 2.998229153752578)));
}

juce::String FX_VibratoPnl::lpText (double v)
{
    // The same kind of curve from about 500 Hz at 0 to about 20001 Hz at 1, with 0.5 near 3162 Hz.
    return FxValueText::cutHz (std::exp (std::fma (v, 3.688829457863646, 6.214708093422525)));
}

FX_VibratoPnl::FX_VibratoPnl (int id, FxDataHandler& fxDataToUse)
    : FX_UnitPanelBase (id, fxDataToUse)
{
    presetExtension = ".fxvib";
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, "VIBRATO", sideWidgetBgColor, theme->colour[QoVorbel4_ColorTheme::unitTitleText], 0.78f);
    widthFactor = 0.77f;
    updateSideWidgetBgColor();

    // Added first so that it paints behind the controls added later; ignoring the mouse, it takes
    // no clicks meant for others.
    addAndMakeVisible (stripBox);
    stripBox.setFill (make.boxColour());
    stripBox.setInterceptsMouseClicks (false, false);

    const auto& rows = vibratoKnobRows();
    for (size_t k = 0; k < captions.size(); ++k)
        make.label (captions[k], rows[k].caption, make.textColour(), 0.85f);
    for (auto* caption : { &hpCaption, &lpCaption })
    {
        make.label (*caption, caption == &hpCaption ? "HP" : "LP", make.textColour(), 0.7f);
        caption->setJustificationType (juce::Justification::centred);
    }
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        make.knob (knobs[k], rows[k].caption, 0.65);
        knobs[k].valueSlider.setTooltip (rows[k].tooltip);
    }

    // Grey boxes framed in the number-box look's own outline colour.
    make.stripBox (hpBox, "HP", "Sets the cutoff frequency of the highpass filter", (double) 0.72f);
    make.stripBox (lpBox, "LP", "Sets the cutoff frequency of the lowpass filter", (double) 0.72f);
    for (auto* box : { &hpBox, &lpBox })
    {
        box->removeColour (juce::Slider::textBoxOutlineColourId);
        box->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff686868));
    }
}

void FX_VibratoPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
        vibratoKnobRows()[k].bind (knobs[k], unitTree, head, attacher);

    // The filter boxes are plain sliders without modulation, so they are attached directly to
    // their keys instead of going through a knob row.
    attacher.attachToSlider (unitTree, head + "j0", (float) vibratoHpDefault, { 0.0, 1.0 }, hpBox);
    hpBox.textFromValueFunction = hpText;
    attacher.attachToSlider (unitTree, head + "k0", (float) vibratoLpDefault, { 0.0, 1.0 }, lpBox);
    lpBox.textFromValueFunction = lpText;

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, vibratoDefaults());
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_VibratoPnl::initialize()
{
    FxUnitDefaults::write (unitTree, head, vibratoDefaults());
}

void FX_VibratoPnl::onoffButtonStateChange()
{
    // The power and minimise buttons are not switched here, so a unit that is off can still be
    // turned on or folded.
    const bool on = powerButton.getToggleState();
    for (auto& caption : captions)
        caption.setEnabled (on);
    for (auto& knob : knobs)
        knob.setEnabled (on);
    for (auto* control : std::initializer_list<juce::Component*> { &hpCaption, &hpBox, &lpCaption, &lpBox, &ctrlSeqTarget })
        control->setEnabled (on);
}

void FX_VibratoPnl::resized()
{
    resizedGlobalItems();
    // A minimised panel skips this, so its controls keep their last bounds until it is opened
    // again.
    if (! minimizeButton.getToggleState())
        layOutContent (contentBounds);
}

void FX_VibratoPnl::layOutContent (juce::Rectangle<int> content)
{
    const int m = juce::jlimit (1, 12, vibratoShare (0.03f, content.getHeight()));
    const int aw = juce::jmax (content.getWidth() - 2 * m, 0), ah = juce::jmax (content.getHeight() - 2 * m, 0);
    const int ax = content.getX() + m, ay = content.getY() + m;

    // The filter strip: HP from the left, LP from the right, each a caption beside its box.
    const int tH = juce::jmin (ah, vibratoShare (0.24f, ah));
    // The strip gives up part of its height as a gap of at most 8 pixels: with ah = 292, tH is 70,
    // the gap is capped at 8 and sH is 62.
    const int sH = tH - juce::jmin (tH, juce::jlimit (1, 8, vibratoShare (0.14f, tH)));
    juce::Path strip;
    strip.addRoundedRectangle (juce::Rectangle<int> (ax, ay, aw, sH).toFloat(), 2.0f);
    stripBox.setPath (strip);

    const int p = vibratoShare (0.1f, sH), q = vibratoShare (0.15f, sH);
    const int uw = juce::jmax (aw - 2 * p, 0), uh = juce::jmax (sH - 2 * q, 0);
    const int r = vibratoShare (0.18f, uh);
    // Two insets apply, q and then r: sH = 62 gives q = 9, uh = 44, r = 7 and controls 30 high.
    const int iy = ay + q + r, ih = juce::jmax (uh - 2 * r, 0);
    const auto place = [iy, ih] (juce::Label& caption, juce::Slider& box, int x, int w)
    {
        // The box takes what caption and gap leave: a width of 110 gives 35, 1 and 74.
        const int cw = juce::jmin (w, vibratoShare (0.32f, w));
        const int g = juce::jmin (w - cw, 1);
        caption.setBounds (x, iy, cw, ih);
        box.setBounds (x + cw + g, iy, w - cw - g, ih);
    };
    const int hw = juce::jmin (uw, vibratoShare (0.48f, uw));
    // LP gets HP's width unless less is left, and is placed from the right edge, so the spare
    // width falls between them: uw = 210 gives 100 each and 10 between.
    const int lw = juce::jmax (juce::jmin (uw - hw, hw), 0);
    place (hpCaption, hpBox, ax + p, hw);
    place (lpCaption, lpBox, ax + p + uw - lw, lw);

    // Two rows of two knobs under their captions.
    const int g3 = juce::jmin (ah - tH, juce::jlimit (1, 12, vibratoShare (0.08f, sH)));
    const int cW = vibratoShare (0.48f, aw), sp = vibratoShare (0.05f, aw);
    // Two columns and the space add up to about 101 percent, so the offset can be negative: aw =
    // 410 gives 196, 20 and 196, which starts one pixel inside the left margin and ends one inside
    // the right.
    const int x0 = ax + (int) ((double) (aw - sp - 2 * cW) * 0.5);
    FxKnobGrid::layOut (captions.data(), knobs.data(), 2, x0, cW, sp, ay + tH + g3, ah - tH - g3);
}

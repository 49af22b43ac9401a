/*
 * Builds the dual comb's panel from tables: one row per knob, the switches' texts and property
 * suffixes, and the default values. The constructor takes captions and tooltips from the rows, and
 * prepareParams later binds the same rows by index, so the order of a table links caption, knob
 * and property. The first two switches also feed the delay texts, which are worked out from the
 * knob value and the switch state together. Layout runs from the content rectangle down to a
 * switch band over a knob grid.
 */
#include "gui/fx/FX_DualCombPnl.h"

#include "gui/fx/FxKnobGrid.h"
#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

#include <cmath>

namespace
{
juce::String combPlainPercent (double v) { return FxValueText::percentHalfEven (v, {}); }
juce::String combPercent (double v) { return FxValueText::percentHalfEven (v); }

/** The delay knobs' texts are set by the panel: they read its "Long" switches. */
const std::array<FxKnobRow, 6>& combKnobRows()
{
    // The order carries meaning: rows 0 and 1 must stay the two delays, because the constructor
    // ties knobs 0 and 1 to switches 0 and 1, and row 2 stands under the "XFB" switch.
    static const std::array<FxKnobRow, 6> rows { {
        { "Delay1", "Sets the delay time of the first comb filter", 'c', 0.3f, false, nullptr },
        { "Delay2", "Sets the delay time of the second comb filter", 'd', 0.3f, false, nullptr },
        { "FB", "Sets the feedback level", 'e', 0.5f, false, combPlainPercent },
        { "Tone", "Controls the tone of the feedback signal", 'f', 0.5f, true, FX_DualCombPnl::toneText },
        { "Gain", "Sets the output gain", 'g', 0.5f, true, FxValueText::gainDb12 },
        { "Mix", "Adjusts the mix balance", 'h', 0.5f, false, combPercent },
    } };
    return rows;
}

const std::array<const char*, 3> combSwitchTexts { "Long", "Long", "XFB" };
// Matched by index with combSwitchTexts: "i0" and "j0" are the two "Long" switches, "k0" is "XFB".
const std::array<const char*, 3> combSwitchSuffixes { "i0", "j0", "k0" };

/** Defaults in the order initialize writes them. */
const std::vector<FxUnitDefaults::Control>& combDefaults()
{
    // The rows marked false are the three switches. Widening 0.3f gives exactly the float used in
    // combKnobRows, which the double 0.3 would not equal.
    static const std::vector<FxUnitDefaults::Control> rows {
        { 'i', 0.0, false }, { 'j', 0.0, false }, { 'k', 0.0, false }, { 'c', (double) 0.3f, true }, { 'd', (double) 0.3f, true },
        { 'e', 0.5, true },  { 'f', 0.5, true },  { 'g', 0.5, true },  { 'h', 0.5, true }
    };
    return rows;
}

int combShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

juce::String FX_DualCombPnl::delayText (double v, bool isLong)
{
    // The limits are in seconds. Scaling by 100000 gives hundredths of a millisecond, which floor
    // cuts before 0.01 turns them into milliseconds. Where the curve yields 0.3, the short range
    // gives s = 0.011212 and so 11.21 ms; the long range gives 0.090796 and so 90.79 ms, cut and
    // not rounded up.
    constexpr double lo = 0.001, shortHi = 0.03504, longHi = 0.30032;
    const double s = lo + FxValueText::expCurve20 (v) * ((isLong ? longHi : shortHi) - lo);
    return FxValueText::number (std::floor (s * 100000.0) * 0.01) + " ms";
}

juce::String FX_DualCombPnl::toneText (double v)
{
    // Maps 0 .. 1 to -100 .. 100 around the middle: 0.75 reads +50, 0.25 reads -50, and 0.5 reads
    // 0 without a plus.
    return juce::String (v > 0.5 ? "+" : "") + FxValueText::number (FxValueText::roundHalfEven (v * 200.0 - 100.0));
}

FX_DualCombPnl::FX_DualCombPnl (int id, FxDataHandler& fxDataToUse)
    : FX_UnitPanelBase (id, fxDataToUse)
{
    presetExtension = ".fxdcomb";
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, "DUAL COMB", sideWidgetBgColor, theme->colour[QoVorbel4_ColorTheme::unitTitleText], 0.7f);
    widthFactor = 1.04f;
    updateSideWidgetBgColor();

    const auto& rows = combKnobRows();
    for (size_t k = 0; k < captions.size(); ++k)
        make.label (captions[k], rows[k].caption, make.textColour(), 0.85f);
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        make.knob (knobs[k], rows[k].caption, 0.65);
        knobs[k].valueSlider.setTooltip (rows[k].tooltip);
    }

    const auto& c = make.colours().colour;
    for (size_t k = 0; k < switches.size(); ++k)
    {
        auto& button = switches[k];
        addAndMakeVisible (button);
        button.setLookAndFeel (&switchLook.get());
        button.setButtonText (combSwitchTexts[k]);
        button.setClickingTogglesState (true);
        button.getProperties().set (QoLafProps::fontsize, (double) 0.75f);
        button.getProperties().set (QoLafProps::outlinecolor, "ff101010");
        button.setColour (juce::TextButton::buttonOnColourId, c[16]);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
        button.setColour (juce::TextButton::textColourOffId, c[19]);
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff303030));
    }
    switches[2].setTooltip ("Cross feedback switch");

    // A "Long" switch changes the range its comb's delay text reads.
    for (size_t comb = 0; comb < 2; ++comb)
    {
        auto& knob = knobs[comb];
        auto& longSwitch = switches[comb];
        // Both lambdas refer to elements of the panel's own arrays, not to the loop's locals, so
        // they stay valid for as long as the panel lives. The switch changes the text while the
        // knob's value stays the same, hence the explicit repaint.
        knob.valueSlider.textFromValueFunction = [&longSwitch] (double v) { return delayText (v, longSwitch.getToggleState()); };
        longSwitch.onClick = [&knob] { knob.valueSlider.repaint(); };
    }
}

void FX_DualCombPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Must come first: the bindings below all go to the unitTree adopted here, not to the one made
    // in the constructor.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
        combKnobRows()[k].bind (knobs[k], unitTree, head, attacher);
    for (size_t k = 0; k < switches.size(); ++k)
        attacher.attachToButton (unitTree, head + combSwitchSuffixes[k], false, switches[k], true);

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, combDefaults());
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_DualCombPnl::initialize()
{
    FxUnitDefaults::write (unitTree, head, combDefaults());
}

void FX_DualCombPnl::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto& caption : captions)
        caption.setEnabled (on);
    for (auto& knob : knobs)
        knob.setEnabled (on);
    for (auto& button : switches)
        button.setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

void FX_DualCombPnl::resized()
{
    resizedGlobalItems();
    // While minimised the content controls keep the bounds they had; only the unit's global items
    // are placed.
    if (! minimizeButton.getToggleState())
        layOutContent (contentBounds);
}

void FX_DualCombPnl::layOutContent (juce::Rectangle<int> content)
{
    const int m = juce::jlimit (1, 12, combShare (0.03f, content.getHeight()));
    // Both sizes stop at 0 when the content is smaller than its two margins. Content of 400 by 250
    // gives m = 7, aw = 386 and ah = 236.
    const int aw = juce::jmax (content.getWidth() - 2 * m, 0), ah = juce::jmax (content.getHeight() - 2 * m, 0);
    const int ax = content.getX() + m, ay = content.getY() + m;

    // The switch band, then two rows of three knobs under their captions.
    const int tH = juce::jmin (ah, combShare (0.24f, ah));
    // Continuing with ah = 236: tH is 56, less a gap of 7 leaves bH = 49, and an inset bo of 7 at
    // both ends leaves sh0 = 35. Each jmin keeps a minimum of 1 pixel from exceeding the space
    // there is.
    const int bH = tH - juce::jmin (tH, juce::jlimit (1, 8, combShare (0.14f, tH)));
    const int bo = combShare (0.15f, bH);
    const int sh0 = juce::jmax (bH - 2 * bo, 0);
    const int g2 = juce::jmin (ah - tH, juce::jlimit (1, 12, combShare (0.04f, bH)));
    const int cW = combShare (0.299f, aw), sp = combShare (0.04f, aw);
    // For aw = 386 the columns are 115 wide and 15 apart, leaving 11 pixels; half of that, cut to
    // 5, centres the grid.
    const int x0 = ax + (int) ((double) (aw - 2 * sp - 3 * cW) * 0.5);
    FxKnobGrid::layOut (captions.data(), knobs.data(), 3, x0, cW, sp, ay + tH + g2, ah - tH - g2);

    const int sT = juce::jmin (sh0, combShare (0.1f, sh0));
    // The switches take their x from the captions, so the grid has to be laid out first. Each
    // "Long" thus stands above its own comb's delay, and "XFB" above FB.
    for (size_t k = 0; k < switches.size(); ++k)
        switches[k].setBounds (captions[k].getX(), ay + bo + sT, cW, sh0 - sT);
}

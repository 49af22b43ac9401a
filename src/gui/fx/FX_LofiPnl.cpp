/*
 * Builds the lofi unit from a knob table, two filter number boxes, a mode selector and a display,
 * and binds them all to one unit tree. The knob rows create and bind their own knobs, while the
 * boxes and the selector are bound by hand. The default table serves both initialize and the
 * preset exclusions, so a control added to the panel needs an entry there too. Layout runs from
 * top to bottom, each band taking its height from what the one above left over.
 */
#include "gui/fx/FX_LofiPnl.h"

#include "gui/fx/FX_CurvePanelBase.h"
#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
/** Defaults in the order initialize writes them. */
const std::vector<FxUnitDefaults::Control>& lofiDefaultRows()
{
    // The last field is true for the four modulatable knobs and false for the two filter boxes and
    // the mode.
    static const std::vector<FxUnitDefaults::Control> rows { { 'g', 0.0, false }, { 'h', 1.0, false }, { 'i', 0.0, false },
                                                             { 'c', 1.0, true },  { 'd', 1.0, true },  { 'e', 1.0, true },
                                                             { 'f', 1.0, true } };
    return rows;
}

juce::String lofiQualityText (double v) { return FxValueText::number (std::floor (100.0 * v)); }
juce::String lofiMixText (double v) { return FxValueText::percentHalfEven (v); }

const std::array<FxKnobRow, 4> lofiKnobRows { {
    { "SR", "Sets the sampling rate", 'c', 1.0f, false, FX_LofiPnl::rateText },
    { "Bit", "Sets the bit depth", 'd', 1.0f, false, FX_LofiPnl::bitText },
    { "Quality", "Sets the the quality of the bit reduction", 'e', 1.0f, false, lofiQualityText },
    { "Mix", "Adjusts the mix balance", 'f', 1.0f, false, lofiMixText },
} };

constexpr float lofiKnobCaptionSize = 0.82f, lofiFilterCaptionSize = 0.88f;
constexpr double lofiKnobTextSize = 0.55, lofiFilterTextSize = 0.81;

int lofiShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

// The rate is 100 · 441.01^v, so 0.5 gives about 2100 Hz, shown as 2.1 kHz. The top is 44101
// rather than 44100, so a rounding error in exp cannot floor the text to 44.09.
juce::String FX_LofiPnl::rateText (double v)
{
    // ln 100 and ln (44101 / 100).
    const auto f = std::exp (4.605170185988092 + 6.089067550926716 * v);
    if (f >= 1000.0)
        return FxValueText::number (FxValueText::floorStep (f, 0.1, 0.01)) + " kHz";
    // For v from 0 to 1 the rate starts at 100, so the first case is met only when exp lands a
    // hair below it.
    return FxValueText::number (f < 100.0 ? FxValueText::floorStep (f, 100.0, 0.01) : FxValueText::floorStep (f, 10.0, 0.1)) + " Hz";
}

juce::String FX_LofiPnl::bitText (double v)
{
    // The extra half step gives 16 a span of its own, from about 0.968 up, instead of the single
    // point 1; 0.5 gives 8.
    return FxValueText::number (std::floor (1.0 + 15.5 * v)) + " Bit";
}

// The display receives this panel while the members declared after it, such as the knobs and
// sliders, are not yet constructed, so its constructor must not use them.
FX_LofiPnl::FX_LofiPnl (int id, FxDataHandler& fxDataToUse) : FX_UnitPanelBase (id, fxDataToUse), display (*this, fxDataToUse)
{
    setUnitIdentity (".fxlofi", "LOFI", 0.85f, 1.33f);

    // Added first, the background lies behind everything else, and it lets mouse clicks through.
    addAndMakeVisible (bgPath);
    bgPath.setInterceptsMouseClicks (false, false);
    bgPath.setFill (make.boxColour());
    addAndMakeVisible (display);
    addAndMakeVisible (modeSelector);

    for (size_t k = 0; k < knobs.size(); ++k)
        lofiKnobRows[k].make (make, knobLabels[k], knobs[k], lofiKnobCaptionSize, lofiKnobTextSize);

    const char* filterNames[] { "HP", "LP" };
    for (size_t k = 0; k < filterLabels.size(); ++k)
    {
        make.label (filterLabels[k], filterNames[k], make.textColour(), lofiFilterCaptionSize);
        filterLabels[k].setJustificationType (juce::Justification::centred);
    }
    make.slider (hpSlider, "HP", "Sets the cutoff frequency of the highpass filter");
    make.slider (lpSlider, "LP", "Sets the cutoff frequency of the lowpass filter");
    for (auto* slider : { &hpSlider, &lpSlider })
        FxPanelMakers::frameNumberBox (*slider, lofiFilterTextSize);
}

void FX_LofiPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Must come first: every binding below works on unitTree.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
        lofiKnobRows[k].bind (knobs[k], unitTree, head, attacher);
    // The defaults 0 and 1 are repeated in lofiDefaultRows; change both together, or a reset will
    // differ from a fresh unit.
    attacher.attachToSlider (unitTree, head + "g0", 0.0f, { 0.0, 1.0 }, hpSlider);
    hpSlider.textFromValueFunction = FX_CurvePanelBase::hpText;
    attacher.attachToSlider (unitTree, head + "h0", 1.0f, { 0.0, 1.0 }, lpSlider);
    lpSlider.textFromValueFunction = FX_CurvePanelBase::lpText;
    modeSelector.prepareParams (unitTree, attacher, head + "i0");

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, lofiDefaultRows());
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_LofiPnl::initialize()
{
    FxUnitDefaults::write (unitTree, head, lofiDefaultRows());
}

void FX_LofiPnl::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto& c : knobLabels)
        c.setEnabled (on);
    for (auto& c : knobs)
        c.setEnabled (on);
    for (auto& c : filterLabels)
        c.setEnabled (on);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &hpSlider, &lpSlider, &modeSelector, &ctrlSeqTarget })
        c->setEnabled (on);
    // The display is hidden rather than greyed; its box remains, as bgPath draws it.
    display.setVisible (on);
}

void FX_LofiPnl::resized()
{
    resizedGlobalItems();
    // Minimised, the panel leaves its own controls where they were.
    if (minimizeButton.getToggleState())
        return;

    const auto& area = contentBounds;
    const int m = juce::jlimit (1, 12, lofiShare (0.03f, area.getHeight()));
    const int x1 = area.getX() + m, y1 = area.getY() + m;
    const int w1 = juce::jmax (area.getWidth() - 2 * m, 0), h1 = juce::jmax (area.getHeight() - 2 * m, 0);

    // Top band: the mode column and the display.
    const int topH = juce::jmin (h1, lofiShare (0.43f, h1));
    // With h1 210, topH is 90 and the gap below takes 3, so the display box is 87 high.
    const int dH = topH - juce::jmin (topH, juce::jlimit (1, 8, lofiShare (0.04f, topH)));
    const int selW = juce::jmin (w1, lofiShare (0.143f, w1));
    modeSelector.setBounds (x1, y1, selW - juce::jmin (selW, lofiShare (0.15f, selW)), dH);
    const juce::Rectangle<int> D (x1 + selW, y1, w1 - selW, dH);
    // One pixel inside its box on every side; the jmax with 2 keeps the size from going negative.
    display.setBounds (D.getX() + 1, y1 + 1, juce::jmax (D.getWidth(), 2) - 2, juce::jmax (dH, 2) - 2);

    // Filter band.
    const int bandY = y1 + topH, rest = h1 - topH;
    // Continuing with h1 210: rest is 120, the filter band 35 and the gap 8, which leaves 77 for
    // the knobs. Each jmin caps a part at what remains, so the bands never overrun the area.
    const int bandH = juce::jmin (rest, lofiShare (0.41f, dH));
    const int bandGap = juce::jmin (rest - bandH, lofiShare (0.25f, bandH));
    juce::Path boxes;
    boxes.addRoundedRectangle (D.toFloat(), 2.0f);
    boxes.addRoundedRectangle (juce::Rectangle<int> (x1, bandY, w1, bandH).toFloat(), 2.0f);
    bgPath.setPath (boxes);

    // The vertical margin is at least 1, so the boxes stay off the band's edge even when it is
    // very low.
    const int hm = lofiShare (0.025f, w1), vm = juce::jmax (lofiShare (0.2f, bandH), 1);
    FX_CurvePanelBase::layOutFilterRow ({ x1 + hm, bandY + vm, juce::jmax (w1 - 2 * hm, 0), juce::jmax (bandH - 2 * vm, 0) }, 0.4f,
                                        filterLabels[0], hpSlider, filterLabels[1], lpSlider);

    // Knob band: four equal columns, centred as a group, captions above.
    FX_CurvePanelBase::layOutKnobBand (knobLabels.data(), knobs.data(), 4, 0.23f, x1, w1, bandY + bandH + bandGap,
                                       rest - bandH - bandGap);
}

/*
 * Builds, binds and lays out a compressor unit's panel: knobs, time boxes, a Makeup toggle and a
 * level display, tied to one rack unit's value tree. One table of knob rows drives both their
 * creation in the constructor and their binding in prepareParams, and one table of defaults serves
 * both initialize and the preset exclusions. prepareParams has to adopt the unit's tree first,
 * because the binds and initialize work on unitTree and head. From then on the power toggle greys
 * the controls out, and resized places them by shares of contentBounds.
 */
#include "gui/fx/FX_CompPnl.h"

#include "gui/fx/FxDynamicsText.h"
#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
/** Defaults in the order initialize writes them. */
const std::vector<FxUnitDefaults::Control>& compDefaultRows()
{
    // These values repeat the fallbacks that prepareParams binds with, so a new default belongs in
    // both places. The casts from float keep the two equal to the last bit: 0.8728f widened to
    // double is not the double 0.8728, while 0.5 and 1.0 are exact in both types.
    static const std::vector<FxUnitDefaults::Control> rows { { 'i', 0.0, false },  { 'c', (double) 0.8728f, true },
                                                             { 'd', (double) 0.552f, true }, { 'e', 0.5, true },
                                                             { 'f', 1.0, true },  { 'g', (double) 0.15f, false },
                                                             { 'h', (double) 0.43f, false } };
    return rows;
}

juce::String compMixText (double v) { return FxValueText::percentHalfEven (v); }

// Row k belongs to knobs[k] and knobLabels[k]. prepareParams hands knobs 0 and 1 to the display as
// threshold and ratio, and resized places knobs by index, so reordering the table means changing
// both. The flag is true for OutGain alone, whose midpoint 0.5 reads 0 dB.
const std::array<FxKnobRow, 4> compKnobRows { {
    { "Thresh", "Sets the threshold level", 'c', 0.8728f, false, FX_CompPnl::thresholdText },
    { "Ratio", "Sets the ratio", 'd', 0.552f, false, FxDynamicsText::ratioText },
    { "OutGain", "Sets the output gain", 'e', 0.5f, true, FX_CompPnl::outGainText },
    { "Mix", "Adjusts the mix balance", 'f', 1.0f, false, compMixText },
} };

constexpr float compKnobCaptionSize = 0.86f;
constexpr double compKnobTextSize = 0.62;

int compShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

juce::String FX_CompPnl::thresholdText (double v)
{
    // Works in hundredths of a dB and floors there, so the text takes the lower hundredth. 0 gives
    // -60 dB and 1 gives 6 dB; the default 0.8728 gives 6600 * 0.90916 - 6000 = 0.46, floored to 0
    // dB.
    return FxValueText::number (std::floor (6600.0 * std::pow (v, 0.7) - 6000.0) * 0.01) + " dB";
}

juce::String FX_CompPnl::outGainText (double v)
{
    // Linear over 24 dB, floored to hundredths: 0 gives -12, 0.5 gives 0 and 1 gives 12.
    return FxValueText::number (std::floor (2400.0 * v - 1200.0) * 0.01) + " dB";
}

FX_CompPnl::FX_CompPnl (int id, FxDataHandler& fxDataToUse) : FX_UnitPanelBase (id, fxDataToUse), display (*this, fxDataToUse.comp)
{
    setUnitIdentity (".fxcomp", "COMP", 0.85f, 1.5f);

    // The backing shapes are added before the display and the controls, so they paint behind them,
    // and they let mouse clicks through.
    for (auto* panel : { &displayPanel, &boxPanel })
    {
        addAndMakeVisible (*panel);
        panel->setInterceptsMouseClicks (false, false);
        panel->setFill (make.boxColour());
    }
    addAndMakeVisible (display);

    for (size_t k = 0; k < knobs.size(); ++k)
        compKnobRows[k].make (make, knobLabels[k], knobs[k], compKnobCaptionSize, compKnobTextSize);

    timeBoxes.make (make);

    const auto& c = make.colours().colour;
    addAndMakeVisible (makeupButton);
    // JUCE keeps just a pointer to the look. makeupLook is declared before makeupButton, so the
    // button is destroyed first and does not outlive it.
    makeupButton.setLookAndFeel (&makeupLook.get());
    makeupButton.setClickingTogglesState (true);
    auto& p = makeupButton.getProperties();
    p.set (QoLafProps::fontsize, 0.63);
    p.set (QoLafProps::cornerfactor, 10.0);
    p.set (QoLafProps::bgcolor, juce::String::toHexString ((int) c[5].getARGB()));
    p.set (QoLafProps::outlinecolor, juce::String::toHexString ((int) c[7].getARGB()));
    makeupButton.setColour (juce::TextButton::buttonOnColourId, c[3].brighter (0.1f));
    makeupButton.setColour (juce::TextButton::buttonColourId, c[5].darker (0.2f));
    makeupButton.setColour (juce::TextButton::textColourOffId, c[3].darker (0.2f));
    makeupButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    makeupButton.setButtonText ("Makeup");
    makeupButton.setTooltip ("With on, the level of the output signal will be adjusted automatically");
}

void FX_CompPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
        compKnobRows[k].bind (knobs[k], unitTree, head, attacher);

    timeBoxes.bind (unitTree, attacher, head + "g0", 0.15f, head + "h0", 0.43f);
    attacher.attachToButton (unitTree, head + "i0", false, makeupButton, true);

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, compDefaultRows());
    setTrkCtrlSeqPrm (attacher);
    display.followKnobs (knobs[0].valueSlider, knobs[1].valueSlider);
}

void FX_CompPnl::initialize()
{
    FxUnitDefaults::write (unitTree, head, compDefaultRows());
}

void FX_CompPnl::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto& c : knobLabels)
        c.setEnabled (on);
    for (auto& c : knobs)
        c.setEnabled (on);
    timeBoxes.setEnabled (on);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &makeupButton, &ctrlSeqTarget })
        c->setEnabled (on);
    // The display is hidden while the power is off, where the other controls stay visible but
    // disabled.
    display.setVisible (on);
}

void FX_CompPnl::resized()
{
    resizedGlobalItems();
    // While minimised, the children below keep their previous bounds.
    if (minimizeButton.getToggleState())
        return;

    const auto& area = contentBounds;
    // Both margins derive from the height, the side one too: 200 px high gives 2 at the sides and
    // 6 at top and bottom.
    const int mx = juce::jlimit (1, 12, compShare (0.01f, area.getHeight())), my = juce::jlimit (1, 12, compShare (0.03f, area.getHeight()));
    const int x0 = area.getX() + mx, y0 = area.getY() + my;
    const int cw = juce::jmax (area.getWidth() - 2 * mx, 0), ch = juce::jmax (area.getHeight() - 2 * my, 0);
    const int hh = juce::jmax (area.getHeight() - 2 * my, 4) - 4;

    // Columns: knobs left, the display over the boxes in the middle, knobs right.
    const int kw = juce::jmin (cw, compShare (0.75f, cw)), rw = cw - kw, lw = juce::jmin (kw, rw), mw = kw - lw;
    // The outer columns are equal: cw = 400 gives kw = 300, rw = 100, lw = 100 and mw = 200, so
    // the middle starts at x0 + 100 and the right column at x0 + 300.
    const int x1 = x0 + lw;

    // With ch = 200 the box band dh is 62 and g1 is 4; g2 is 4, so the display gets 138 - 8 = 130
    // and the boxes 58, with 4 left under them.
    const int dh = juce::jmin (ch, compShare (0.31f, ch)), g1 = juce::jmin (dh, compShare (0.07f, dh));
    const int g2 = compShare (0.031f, ch - dh);
    const int ah = juce::jmax (ch - dh - 2 * g2, 0);
    const juce::Rectangle<int> displayArea (x1, y0 + g2, juce::jmax (mw, 0), ah);
    juce::Path panelPath;
    panelPath.addRoundedRectangle (displayArea.toFloat(), 2.0f);
    displayPanel.setPath (panelPath);
    display.setBounds (displayArea.reduced (juce::jlimit (1, 6, compShare (0.01f, ah))));
    const juce::Rectangle<int> boxArea (x1, y0 + ch - dh, mw, dh - g1);
    juce::Path boxPath;
    boxPath.addRoundedRectangle (boxArea.toFloat(), 2.0f);
    boxPanel.setPath (boxPath);

    const int kpad = juce::jmax (compShare (0.11f, lw), 2), kcw = juce::jmax (lw - 2 * kpad, 0);
    const int kx = x0 + kpad, kx2 = kx + kw;
    const int krow = juce::jmax (compShare (0.39f, hh), 0), lh = juce::jmin (krow, compShare (0.29f, krow));
    const int lgap = juce::jmin (lh, juce::jlimit (1, 8, compShare (0.1f, lh))), rgap = compShare (0.1f, krow);
    // With hh = 200 a row is 78 high and rgap is 7, so ky is y0 + 1 + 2 and the second row starts
    // 85 below it.
    const int ky = y0 + compShare (0.5f, hh - 3 * compShare (0.33f, hh)) + 2, ky2 = ky + krow + rgap;
    const auto placeRow = [&] (size_t k, int x, int y)
    {
        knobLabels[k].setBounds (x, y, kcw, lh - lgap);
        knobs[k].setBounds (x, y + lh, kcw, krow - lh);
    };
    placeRow (0, kx, ky);
    placeRow (1, kx, ky2);
    placeRow (2, kx2, ky);
    // Reads the bottom of knob 2, so OutGain has to be placed first. The button sits one pixel
    // inside each side of its column, and the floor of 2 keeps the width from going negative.
    makeupButton.setBounds (kx2 + 1, knobs[2].getBottom() + juce::jmax (rgap, 1), juce::jmax (rw - 2 * kpad, 2) - 2,
                            juce::jmax (compShare (0.13f, hh), 0));
    // The Mix row ends at the content's bottom, below the Makeup button.
    placeRow (3, kx2, juce::jmax (y0 + ch - krow, makeupButton.getBottom()));

    timeBoxes.layOut (boxArea, kpad);
}

/*
 * Adds a filter section to the shared delay panel: a response display over two knobs, and an
 * output gain knob that stands in for one of the shared knobs. The base drives it through the
 * overridden section hooks for binding, defaults, power and layout. The display reaches the two
 * section knobs through getKnobAfterCutoff.
 */
#include "gui/fx/FX_FilterDLPnl.h"

#include "gui/fx/DelayValueText.h"
#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
// These defaults are repeated as literals in bindSection, so a change here must be made there as
// well.
const std::vector<FxUnitDefaults::Control> filterDelayRows { { 'p', 0.5253f, true }, { 'q', 0.905f, true }, { 'r', 0.5, true } };
} // namespace

FX_FilterDLPnl::FX_FilterDLPnl (int id, FxDataHandler& fxDataToUse)
    : FX_DelayPanelBase (id, fxDataToUse, Layout::withSection), filterDisp (2, fxDataToUse)
{
    setUnitIdentity (".fxfiltdl", "FILTER DLY", 0.75f, 1.95f);

    // The box is added before the display so that it lies behind it.
    addAndMakeVisible (dispBgPath);
    dispBgPath.setFill (make.boxColour());
    dispBgPath.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (filterDisp);

    make.label (filterLabels[0], "Freq", make.textColour(), 0.92f);
    make.label (filterLabels[1], "Width", make.textColour(), 0.92f);
    makeKnob (freqKnob, "Freq", "Sets the center frequency");
    makeKnob (widthKnob, "Width", "Controls the filter bandwidth");
    makeKnob (outGainKnob, "OutGain", "Sets the output gain level");
}

// Offsets other than 0 and 1 give nullptr, which a caller has to expect.
juce::Slider* FX_FilterDLPnl::getKnobAfterCutoff (int offset)
{
    return offset == 0 ? &freqKnob.valueSlider : offset == 1 ? &widthKnob.valueSlider : nullptr;
}

void FX_FilterDLPnl::bindSection (QoParamAttacher& attacher)
{
    const juce::NormalisableRange<double> unit { 0.0, 1.0 };
    freqKnob.prepareParams (unitTree, attacher, head + "p", 0.5253f, unit, {});
    freqKnob.valueSlider.textFromValueFunction = DelayValueText::filterFreq;
    widthKnob.prepareParams (unitTree, attacher, head + "q", 0.905f, unit, {});
    widthKnob.valueSlider.textFromValueFunction = DelayValueText::floorHundred;

    // The shared LP label becomes the caption of outGainKnob, which layOutSection puts in the LP
    // knob's place. The HP knob keeps its place but controls nothing in this unit.
    knobLabels[hpKnob].setText ("---", juce::dontSendNotification);
    knobLabels[lpKnob].setText ("OutGain", juce::dontSendNotification);
    knobs[hpKnob].setEnabled (false);
    knobs[lpKnob].setEnabled (false);

    outGainKnob.prepareParams (unitTree, attacher, head + "r", 0.5f, unit, {});
    outGainKnob.valueSlider.getProperties().set (QoLafProps::biflag, 1.0);
    outGainKnob.valueSlider.textFromValueFunction = FxValueText::signedGainDb;
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, filterDelayRows);
}

void FX_FilterDLPnl::writeSectionDefaults()
{
    FxUnitDefaults::writeControls (unitTree, head, filterDelayRows);
}

void FX_FilterDLPnl::sectionPowerChanged (bool on)
{
    // Both stay disabled whichever way the power goes, as this unit has no use for them.
    knobs[hpKnob].setEnabled (false);
    knobs[lpKnob].setEnabled (false);
    // The element type is spelled out because knobs and labels are different classes, from which a
    // plain braced list could not deduce one.
    for (auto* c : std::initializer_list<juce::Component*> { &freqKnob, &widthKnob, &outGainKnob, &filterLabels[0], &filterLabels[1] })
        c->setEnabled (on);
    filterDisp.setVisible (on);
}

void FX_FilterDLPnl::layOutSection (juce::Rectangle<int> area)
{
    knobs[lpKnob].setVisible (false);
    // Copies the hidden knob's bounds, so the shared knobs must have been laid out before this
    // runs.
    outGainKnob.setBounds (knobs[lpKnob].getBounds());

    const int sx = area.getX(), y = area.getY(), sw = area.getWidth(), h = area.getHeight();
    const int top = juce::jmin (h, share (0.65f, h));
    // The gap is held to 1 to 8 pixels: h = 210 gives top = 136, where 0.07 would be 9, so the gap
    // is 8 and hb = 128.
    const int hb = top - juce::jmin (top, juce::jlimit (1, 8, share (0.07f, top)));
    dispBgPath.setPath (roundedBox ({ sx, y, sw, hb }));
    // Both insets are shares of the width, so a wide, low box can use up the display's height; the
    // clamp then stops at zero.
    const int a = juce::jmax (share (0.03f, sw), 1), b = share (0.1f, sw);
    filterDisp.setBounds (sx + a, y + b, juce::jmax (sw - 2 * a, 0), juce::jmax (hb - 2 * b, 0));

    const int ky = y + top, kh = h - top;
    const int colW = share (0.45f, sw), colGap = share (0.05f, sw);
    // Centres the two columns: sw = 210 gives colW = 94 and colGap = 10, which leaves 12 pixels, 6
    // on either side.
    const int kx = sx + (int) ((double) (sw - colGap - 2 * colW) * 0.5);
    const int lab = juce::jmin (kh, share (0.28f, kh));
    const int caption = lab - juce::jmin (lab, juce::jlimit (1, 8, share (0.1f, lab)));
    QoModulatableKnob* sectionKnobs[] { &freqKnob, &widthKnob };
    for (int k = 0; k < 2; ++k)
    {
        const int x = kx + k * (colW + colGap);
        filterLabels[(size_t) k].setBounds (x, ky, colW, caption);
        sectionKnobs[k]->setBounds (x, ky + lab, colW, kh - lab);
    }
}

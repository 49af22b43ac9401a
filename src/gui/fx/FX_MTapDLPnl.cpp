/*
 * Adds one knob, the time spread, to the shared delay panel by filling the base's spare knob and
 * label; the section hooks bind it, reset it and switch it with the power.
 */
#include "gui/fx/FX_MTapDLPnl.h"

#include "gui/fx/DelayValueText.h"

namespace
{
// Holds 0.1f widened to double, the same value bindSection gives the knob as its default, so the
// two must change together.
const std::vector<FxUnitDefaults::Control> multiTapSpreadRow { { 'p', 0.1f, true } };
} // namespace

FX_MTapDLPnl::FX_MTapDLPnl (int id, FxDataHandler& fxDataToUse) : FX_DelayPanelBase (id, fxDataToUse, Layout::multiTap)
{
    setUnitIdentity (".fxmtapdl", "MTAP DLY", 0.76f, 1.3f);
    make.label (spareLabel, "Time Sprd", make.textColour(), 0.92f);
    makeKnob (spareKnob, "Sprd", {});
}

void FX_MTapDLPnl::bindSection (QoParamAttacher& attacher)
{
    spareKnob.prepareParams (unitTree, attacher, head + "p", 0.1f, { 0.0, 1.0 }, {});
    spareKnob.valueSlider.textFromValueFunction = DelayValueText::spread;
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, multiTapSpreadRow);
}

void FX_MTapDLPnl::writeSectionDefaults()
{
    FxUnitDefaults::writeControls (unitTree, head, multiTapSpreadRow);
}

void FX_MTapDLPnl::sectionPowerChanged (bool on)
{
    spareKnob.setEnabled (on);
}

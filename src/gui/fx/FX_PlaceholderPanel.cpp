/*
 * Provides a working rack frame with no controls of its own in the body. The constructor sets up
 * the identity, and prepareParams later adopts the rack's tree and binds the frame to it.
 */
#include "gui/fx/FX_PlaceholderPanel.h"

#include "gui/fx/FxUnitDefaults.h"

FX_PlaceholderPanel::FX_PlaceholderPanel (int id, FxDataHandler& fxDataToUse, const juce::String& title, float width)
    : FX_UnitPanelBase (id, fxDataToUse)
{
    // The id indexes the table of heads directly, so it must be a valid entry.
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    widthFactor = width;
    hasPresetMenu = false;
    initLabel (titleLabel, title, sideWidgetBgColor, theme->colour[QoVorbel4_ColorTheme::unitTitleText], 0.85f);
    updateSideWidgetBgColor();
}

void FX_PlaceholderPanel::initialize()
{
    // The empty list means that no control defaults are passed.
    FxUnitDefaults::write (unitTree, head, {});
}

void FX_PlaceholderPanel::onoffButtonStateChange()
{
    ctrlSeqTarget.setEnabled (powerButton.getToggleState());
}

void FX_PlaceholderPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

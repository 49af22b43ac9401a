/*
 * Provides a modulator unit consisting of just the common frame: it applies the given look, binds
 * the frame's buttons and writes the power default.
 */
#include "gui/mod/Mod_PlaceholderPanel.h"

Mod_PlaceholderPanel::Mod_PlaceholderPanel (int id, ModDataHandler& data, const UnitLook& look)
    : Mod_UnitPanelBase (id, data)
{
    initUnitFrame (look);
}

void Mod_PlaceholderPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    adoptUnitTree (modTree, attacher);
    bindFrameButtons (attacher);
    setTrkCtrlSeqPrm (attacher);
}

void Mod_PlaceholderPanel::initialize()
{
    unitTree.setProperty (prmHead + "a0", 1, undoManager);
}

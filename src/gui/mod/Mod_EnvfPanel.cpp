/*
 * Builds and lays out the editor of one envelope follower and ties its widgets to that unit's part
 * of the parameter tree. The constructor styles the children, prepareParams binds them under keys
 * that begin with prmHead, and initialize writes start values under the same prefix. The power
 * button's state reaches the other controls through onoffButtonStateChange.
 */
#include "gui/mod/Mod_EnvfPanel.h"

#include "gui/mod/ModSwitchRow.h"
#include "gui/mod/ModUnitSupport.h"

namespace
{
using T = QoVorbel4_ColorTheme;
constexpr int firstEnvfModId = 12;
} // namespace

Mod_EnvfPanel::Mod_EnvfPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data),
      display (id - firstEnvfModId, data)
{
    // Ids count on from 12, so id 13 is titled ENV2 and its display gets index 1.
    initUnitFrame ({ "ENV" + juce::String (id - firstEnvfModId + 1), theme->colour[T::envfColour].darker (1.0f), 0.75f,
                     ".menvf", true, 0.9f });
    addAndMakeVisible (display);
    addAndMakeVisible (knobPanel);
    addAndMakeVisible (extButton);
    ModSwitchRow::initSwitch (extButton, "Ext", "If active, the env follower will react to the side chain input signal",
                              *buttonLaf, *theme);
}

Mod_EnvfPanel::~Mod_EnvfPanel()
{
    // Detaches the shared look-and-feel while the button and its holder both still exist.
    extButton.setLookAndFeel (nullptr);
}

void Mod_EnvfPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    adoptUnitTree (modTree, attacher);
    bindFrameButtons (attacher);
    attacher.attachToButton (unitTree, prmHead + "c0", false, extButton, true);
    knobPanel.prepareParams (unitTree, attacher, prmHead);
    ModUnitSupport::append (excludedPresetKeys, knobPanel.slotSuffixes());
    setTrkCtrlSeqPrm (attacher);
    followPower.start (100, [this] { onoffButtonStateChange(); });
    syncValueTreeNotifyListeners (unitTree, modTree);
}

void Mod_EnvfPanel::initialize()
{
    // (double) 0.3f stores the widened float, about 0.3000000119, not the double 0.3.
    ModUnitSupport::writeInitialValues (unitTree, prmHead,
                                        { { "a0", 1 }, { "z0", 0 }, { "0", 0 }, { "c0", 0 },
                                          { "d0", 0.5 }, { "d1", 0 }, { "d2", 0 }, { "d3", 0 }, { "d4", 0 },
                                          { "e0", 0 }, { "e1", 0 }, { "e2", 0 }, { "e3", 0 }, { "e4", 0 },
                                          { "f0", (double) 0.3f }, { "f1", 0 }, { "f2", 0 }, { "f3", 0 }, { "f4", 0 },
                                          { "g0", 0 }, { "g1", 0 }, { "g2", 0 }, { "g3", 0 }, { "g4", 0 } },
                                        undoManager);
}

void Mod_EnvfPanel::onoffButtonStateChange()
{
    // The power button is not in the list, so a unit that is off can be switched on again.
    ModUnitSupport::setEnabled ({ &display, &extButton, &knobPanel, &ddItem, &ctrlSeqTarget }, powerButton.getToggleState());
}

void Mod_EnvfPanel::resized()
{
    if (! ModUnitSupport::layOutFrame (*this, display))
        return;

    const auto c = ModUnitSupport::contentOf (contentBounds);
    // With avail 200 and innerW 300, sh is 40, ew 24 and e 5: the button becomes 24 by 30, and the
    // knobs get the 160 below the strip.
    const int sh = juce::jmin (c.avail, (int) (0.2f * (float) c.avail));
    const int ew = juce::jmin (c.innerW, (int) (0.6f * (float) sh));
    const int e = (int) (0.13f * (float) sh);
    extButton.setBounds (c.left, c.top + e, juce::jmax (ew, 0), juce::jmax (sh - 2 * e, 0));

    const int rest = c.innerW - ew;
    const int gap = juce::jmin (rest, juce::jlimit (1, 8, (int) (0.1f * (float) sh)));
    const int r = juce::jlimit (1, 6, (int) (0.035f * (float) sh));
    display.setBounds (c.left + ew + gap, c.top, juce::jmax (rest - gap - r, 0), sh);
    knobPanel.setBounds (c.left, c.top + sh, c.innerW, c.avail - sh);
}

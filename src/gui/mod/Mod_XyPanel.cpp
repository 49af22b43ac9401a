/*
 * Builds the editor of one XY pad: a nearly square pad with a row of number boxes below it, in the
 * frame of the unit base class. prepareParams adopts the unit's tree first and then passes
 * unitTree and prmHead to the row. A shape change in the row and the end of binding both redraw
 * the pad's position circle, and a delayed call later applies the power button's state.
 */
#include "gui/mod/Mod_XyPanel.h"

#include "gui/mod/ModUnitSupport.h"

namespace
{
using T = QoVorbel4_ColorTheme;
constexpr int firstXyModId = 16;
} // namespace

Mod_XyPanel::Mod_XyPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data),
      xyIndex (id - firstXyModId),
      xyDispPanel (data, id - firstXyModId)
{
    // The title counts from 1: id 17 gives xyIndex 1 and "XY2".
    initUnitFrame ({ "XY" + juce::String (xyIndex + 1), theme->colour[T::xyColour].darker (1.0f), 0.7f, ".mxy", true, 0.9f });
    addAndMakeVisible (xyDispPanel);
    addAndMakeVisible (numboxPanel);
    ddItem.setVisible (false);
    ddItemHidden = true;
    numboxPanel.onShapeChange = [this] { xyDispPanel.drawPosCircle(); };
}

Mod_XyPanel::~Mod_XyPanel() = default;

void Mod_XyPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    adoptUnitTree (modTree, attacher);
    bindFrameButtons (attacher);
    // Each pad takes two consecutive output ids, so pads never share one: xyIndex 1 gives "XY3"
    // and "XY4".
    numboxPanel.prepareParams (unitTree, attacher, prmHead, "XY" + juce::String (2 * xyIndex + 1),
                               "XY" + juce::String (2 * xyIndex + 2));
    ModUnitSupport::append (excludedPresetKeys, numboxPanel.slotSuffixes());
    setTrkCtrlSeqPrm (attacher);
    xyDispPanel.drawPosCircle();
    followPower.start (100, [this] { onoffButtonStateChange(); });
    syncValueTreeNotifyListeners (unitTree, modTree);
}

void Mod_XyPanel::initialize()
{
    ModUnitSupport::writeInitialValues (unitTree, prmHead,
                                        { { "a0", 1 }, { "z0", 0 }, { "0", 0 },
                                          { "c0", 0.5 }, { "c1", 0 }, { "c2", 0 }, { "c3", 0 }, { "c4", 0 },
                                          { "d0", 0.5 }, { "d1", 0 }, { "d2", 0 }, { "d3", 0 }, { "d4", 0 } },
                                        undoManager);
}

void Mod_XyPanel::onoffButtonStateChange()
{
    // The power button is not in the list, so a unit that is off can still be switched on.
    ModUnitSupport::setEnabled ({ &xyDispPanel, &numboxPanel, &ctrlSeqTarget }, powerButton.getToggleState());
}

void Mod_XyPanel::resized()
{
    if (! ModUnitSupport::layOutFrame (*this, xyDispPanel))
        return;

    const auto c = ModUnitSupport::contentOf (contentBounds);
    // With innerW 210 and avail 310, padH is 200 and d is held to 6, so the pad is 194 wide and
    // 200 high. Of the 110 left, 6 go to the gap and 104 to the row.
    const int padH = juce::jmin (c.avail, (int) (0.955f * (float) c.innerW));
    const int d = juce::jlimit (1, 6, (int) (0.035f * (float) padH));
    xyDispPanel.setBounds (c.left + c.innerW / 2 - padH / 2, c.top, juce::jmax (padH - d, 0), padH);

    const int rest = c.avail - padH;
    const int gap = juce::jmin (rest, (int) (0.06f * (float) rest));
    numboxPanel.setBounds (c.left, c.top + padH + gap, c.innerW, rest - gap);
}

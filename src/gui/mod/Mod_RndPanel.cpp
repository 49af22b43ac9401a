/*
 * Assembles the unit of a random modulator from a display, a button row, a rate control and a
 * number box panel. prepareParams binds the parts to the unit tree and collects the suffixes to
 * leave out of presets, while resized divides the content area among them.
 */
#include "gui/mod/Mod_RndPanel.h"

#include "gui/mod/ModUnitSupport.h"

namespace
{
using T = QoVorbel4_ColorTheme;
// Id 10, for example, gives display index 2 and the title "RND3".
constexpr int firstRndModId = 8;
} // namespace

Mod_RndPanel::Mod_RndPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data),
      display (id - firstRndModId, data),
      rateCtrl (theme->colour[T::rndColour])
{
    initUnitFrame ({ "RND" + juce::String (id - firstRndModId + 1), theme->colour[T::rndColour].darker (1.1f), 0.8190955f,
                     ".mrnd", true, 0.9f });
    for (auto* c : std::initializer_list<juce::Component*> { &display, &buttonPanel, &rateCtrl, &numboxPanel })
        addAndMakeVisible (c);
}

Mod_RndPanel::~Mod_RndPanel() = default;

void Mod_RndPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    adoptUnitTree (modTree, attacher);
    bindFrameButtons (attacher);
    buttonPanel.prepareParams (unitTree, attacher, prmHead);
    // The 8 and 0.3f appear again as "j0" and "k0" in initialize.
    rateCtrl.prepareParams (unitTree, attacher, prmHead, false, 8, 20.005f, 0.3f);
    ModUnitSupport::append (excludedPresetKeys, { "j1", "j2", "j3", "j4", "k1", "k2", "k3", "k4" });
    numboxPanel.prepareParams (unitTree, attacher, prmHead);
    ModUnitSupport::append (excludedPresetKeys, numboxPanel.slotSuffixes());
    setTrkCtrlSeqPrm (attacher);
    // Applies the power state to the controls once, shortly after binding.
    followPower.start (100, [this] { onoffButtonStateChange(); });
}

void Mod_RndPanel::initialize()
{
    ModUnitSupport::writeInitialValues (unitTree, prmHead,
                                        { { "a0", 1 }, { "z0", 0 }, { "0", 0 }, { "c0", 0 }, { "d0", 0 }, { "h0", 0 },
                                          { "i0", 0 }, { "j0", 8 }, { "j1", 0 }, { "j2", 0 }, { "j3", 0 }, { "j4", 0 },
                                          { "k0", (double) 0.3f }, { "k1", 0 }, { "k2", 0 }, { "k3", 0 }, { "k4", 0 },
                                          { "l0", 0 }, { "l1", 0 }, { "l2", 0 }, { "m0", 1 }, { "m1", 0 }, { "m2", 0 } },
                                        undoManager);
}

void Mod_RndPanel::onoffButtonStateChange()
{
    // The power button is left out so that the unit can be switched on again.
    ModUnitSupport::setEnabled ({ &display, &buttonPanel, &numboxPanel, &rateCtrl, &ctrlSeqTarget, &ddItem },
                                powerButton.getToggleState());
}

void Mod_RndPanel::resized()
{
    // A false result means the content is not to be placed, so the parts keep their bounds.
    if (! ModUnitSupport::layOutFrame (*this, display))
        return;

    const auto c = ModUnitSupport::contentOf (contentBounds);
    // Heights for avail = 310: the display takes 105, leaving 205; the button row takes rh = 61,
    // the gap g = 6 and the lower part h3 = 138, which adds up to 310 again.
    const int dh = juce::jmin (c.avail, (int) (0.34f * (float) c.avail));
    display.setBounds (c.left, c.top, juce::jmax (c.innerW - juce::jlimit (1, 6, (int) (0.035f * (float) dh)), 0), dh);

    const int rest = c.avail - dh;
    const int rh = juce::jmin (rest, (int) (0.3f * (float) rest));
    const int p = (int) (0.18f * (float) rh);
    const int bh = juce::jmax (rh - 2 * p, 0);
    const int bw0 = juce::jmax (contentBounds.getWidth() - 2 * c.m, 2) - 2;
    const int o = (int) (0.08f * (float) bw0);
    buttonPanel.setBounds (c.left + 1 + o, c.top + dh + p, juce::jmax (bw0 - 2 * o, 0), bh);

    const int g = juce::jmin (rest - rh, juce::jlimit (1, 10, (int) (0.15f * (float) bh)));
    const int y3 = c.top + dh + rh + g;
    const int h3 = rest - rh - g;
    // For innerW = 301 the rate control's half is 150 and r is 151; s is capped at 8, so the
    // number boxes get 143.
    const int half = juce::jmin (c.innerW, (int) (0.5f * (float) c.innerW));
    rateCtrl.setBounds (c.left + 1, y3 + 1, juce::jmax (half, 2) - 2, juce::jmax (h3, 2) - 2);

    const int r = c.innerW - half;
    const int s = juce::jmin (r, juce::jlimit (1, 8, (int) (0.06f * (float) r)));
    numboxPanel.setBounds (c.left + half + s, y3, r - s, h3);
}

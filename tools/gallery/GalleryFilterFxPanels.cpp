// Gallery page of the biquad, ladder, vibrato and dual comb panels: each unit on, off and minimised, the
// biquad in a mode with a gain, modulated knobs, bound to one rack tree as in the editor.

#include "GalleryFamilies.h"
#include "GalleryFxUnitPage.h"
#include "GalleryVowelTrePanPanels.h"

#include "gui/fx/FX_BiquadPnl.h"
#include "gui/fx/FX_DualCombPnl.h"
#include "gui/fx/FX_LadderPnl.h"
#include "gui/fx/FX_VibratoPnl.h"

using namespace GalleryFxUnits;

void fillFilterFxPanels (GallerySheet& sheet)
{
    Page page { sheet };
    page.host.setSize (1160, 760);

    auto& biquad = page.add<FX_BiquadPnl> (15);
    page.showStates ("BIQUAD (LP: no gain)", biquad);
    biquad.modeButton->getButton (5).triggerClick();
    biquad.knobs[2].valueSlider.setValue (0.8);
    page.show ("BIQUAD BELL, gain +7.2 dB", biquad);
    biquad.powerButton.setToggleState (false, juce::sendNotification);
    page.show ("BIQUAD BELL off: the gain stays usable", biquad);
    biquad.powerButton.setToggleState (true, juce::sendNotification);
    biquad.unitTree.setProperty (biquad.head + "c1", 2.0, nullptr);
    biquad.unitTree.setProperty (biquad.head + "c2", -0.5, nullptr);
    page.show ("BIQUAD cutoff modulated", biquad);

    auto& ladder = page.add<FX_LadderPnl> (16);
    page.showStates ("LADDER", ladder);
    ladder.modeButton->getButton (1).triggerClick();
    ladder.knobs[0].valueSlider.setValue (0.6);
    ladder.knobs[1].valueSlider.setValue (0.7);
    ladder.smoothSlider.setValue (0.8);
    ladder.unitTree.setProperty (ladder.head + "d1", 1.0, nullptr);
    ladder.unitTree.setProperty (ladder.head + "d2", 0.6, nullptr);
    page.show ("LADDER BP, reso 70 modulated, smooth 80%", ladder);

    auto& vibrato = page.add<FX_VibratoPnl> (9);
    page.showStates ("VIBRATO", vibrato);
    vibrato.hpBox.setValue (0.5);
    vibrato.lpBox.setValue (0.75);
    vibrato.knobs[3].valueSlider.setValue (0.25);
    vibrato.unitTree.setProperty (vibrato.head + "c1", 3.0, nullptr);
    vibrato.unitTree.setProperty (vibrato.head + "c2", 0.7, nullptr);
    page.show ("VIBRATO filtered, gain -6 dB, rate modulated", vibrato);

    auto& comb = page.add<FX_DualCombPnl> (13);
    page.showStates ("DUAL COMB", comb);
    comb.switches[0].setToggleState (true, juce::sendNotification);
    comb.switches[2].setToggleState (true, juce::sendNotification);
    comb.knobs[3].valueSlider.setValue (0.8);
    comb.unitTree.setProperty (comb.head + "d1", 2.0, nullptr);
    comb.unitTree.setProperty (comb.head + "d2", 0.5, nullptr);
    page.show ("DUAL COMB long first comb, XFB, tone +60, Delay2 modulated", comb);

    showVowelAndTrePanPanels (page);

    for (auto* panel : std::initializer_list<FX_UnitPanelBase*> { &biquad, &ladder, &vibrato, &comb })
    {
        panel->minimizeButton.setToggleState (true, juce::sendNotification);
        panel->setBounds (0, 0, (int) (0.132f * (float) rackHeight), unitHeight);
        page.show (panel->titleLabel.getText() + " minimised", *panel);
    }
}

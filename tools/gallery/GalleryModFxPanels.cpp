// Gallery page of the chorus, tri-chorus, flanger, BBP flanger and phaser panels: each unit on, off and
// minimised, the tempo-synced forms and a modulated knob, bound to one rack tree as in the editor.

#include "GalleryFamilies.h"
#include "GalleryFxUnitPage.h"

#include "gui/fx/FX_BBPFlangerPnl.h"
#include "gui/fx/FX_ChorusPnl.h"
#include "gui/fx/FX_FlangerPnl.h"
#include "gui/fx/FX_PhaserPnl.h"
#include "gui/fx/FX_TriChorusPnl.h"

void fillModFxPanels (GallerySheet& sheet)
{
    GalleryFxUnits::Page page { sheet };
    page.host.setSize (1160, 760);

    auto& phaser = page.add<FX_PhaserPnl> (12);
    page.showStates ("PHASER", phaser);
    phaser.syncButton.triggerClick();
    phaser.clockTypeButton.getButton (1).triggerClick();
    page.show ("PHASER synced, triplet", phaser, 400);

    auto& flanger = page.add<FX_FlangerPnl> (10);
    page.showStates ("FLANGER", flanger);
    flanger.unitTree.setProperty (flanger.head + "e1", 1.0, nullptr);
    flanger.unitTree.setProperty (flanger.head + "e2", 0.6, nullptr);
    flanger.invButton.triggerClick();
    page.show ("FLANGER depth modulated, inv on", flanger);

    auto& bbp = page.add<FX_BBPFlangerPnl> (11);
    page.showStates ("BBP FLANGER", bbp);
    bbp.waveButton.getButton (1).triggerClick();
    bbp.knobs[4].valueSlider.setValue (0.8);
    page.show ("BBP FLANGER ramp up, gain +7.2 dB", bbp, 350);

    auto& chorus = page.add<FX_ChorusPnl> (7);
    page.showStates ("CHORUS", chorus);

    auto& triChorus = page.add<FX_TriChorusPnl> (8);
    page.showStates ("TRI CHORUS", triChorus);

    for (auto* panel : std::initializer_list<FX_UnitPanelBase*> { &phaser, &chorus })
    {
        panel->minimizeButton.setToggleState (true, juce::sendNotification);
        panel->setBounds (0, 0, (int) (0.132f * (float) GalleryFxUnits::rackHeight), GalleryFxUnits::unitHeight);
        page.show (panel->titleLabel.getText() + " minimised", *panel);
    }
}

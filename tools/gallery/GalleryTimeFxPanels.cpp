// Gallery page of the trigger and time effect panels: each unit on, off and minimised, the
// trigger envelope gated by a control-sequencer track, the tempo-synced forms and a modulated
// knob, bound to one rack tree as in the editor.

#include "GalleryFamilies.h"
#include "GalleryFxUnitPage.h"

#include "gui/fx/FX_RepeatPnl.h"
#include "gui/fx/FX_ReversePnl.h"
#include "gui/fx/FX_TapeStopPnl.h"
#include "gui/fx/FX_TrigEnvPnl.h"

using namespace GalleryFxUnits;

// Drives each panel through its own controls and adds a cell after each step. The panels stay on
// one page and keep what was done to them, so every step starts from what the earlier ones left,
// and the order of the lines decides what a cell shows.
void fillTimeFxPanels (GallerySheet& sheet)
{
    Page page { sheet };
    page.host.setSize (1160, 760);

    auto& env = page.add<FX_TrigEnvPnl> (41);
    page.showStates ("ENVTRIG", env);
    env.knobs[0].valueSlider.setValue (0.3);
    env.shapeSlider.setValue (0.1);
    env.unitTree.setProperty (env.head + "c1", 1.0, nullptr);
    env.unitTree.setProperty (env.head + "c2", 0.6, nullptr);
    page.show ("ENVTRIG attack 0.3, shape 0.1, attack modulated", env);
    // The menu id is firstMenuId plus the track number, so + 3 picks track 3, as + 5 picks track 5
    // for the tape stop.
    env.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId + 3);
    page.show ("ENVTRIG on CTRL SEQ track 3: times 0 .. 100", env);

    auto& repeat = page.add<FX_RepeatPnl> (40);
    page.showStates ("REPEAT", repeat);
    repeat.syncButton.triggerClick();
    repeat.clockTypeButton.getButton (1).triggerClick();
    page.show ("REPEAT synced, triplet", repeat, 350);

    auto& reverse = page.add<FX_ReversePnl> (39);
    page.showStates ("REVERSE", reverse);
    // Sent with a notification so that the button's listeners run, not only its look.
    reverse.activateButton.setToggleState (true, juce::sendNotification);
    reverse.unitTree.setProperty (reverse.head + "m0", 0.2, nullptr);
    page.show ("REVERSE activated, pan left", reverse);

    auto& tape = page.add<FX_TapeStopPnl> (38);
    page.showStates ("TAPE STOP", tape);
    tape.syncButton.triggerClick();
    tape.clockTypeButton.getButton (2).triggerClick();
    page.show ("TAPE STOP synced, dotted", tape, 350);
    tape.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId + 5);
    page.show ("TAPE STOP on CTRL SEQ track 5", tape);

    // The list type is spelled out because pointers to two different panel classes would not
    // deduce one.
    for (auto* panel : std::initializer_list<FX_UnitPanelBase*> { &env, &tape })
    {
        panel->minimizeButton.setToggleState (true, juce::sendNotification);
        panel->setBounds (0, 0, (int) (0.132f * (float) rackHeight), unitHeight);
        page.show (panel->titleLabel.getText() + " minimised", *panel);
    }
}

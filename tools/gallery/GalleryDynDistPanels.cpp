// Gallery page of the dynamics and distortion panels: each unit on, off and minimised, the
// clipper's four curves, the folded sine at two drives, and a modulated knob, bound to one rack
// tree as in the editor.

#include "GalleryFamilies.h"
#include "GalleryFxUnitPage.h"

#include "gui/fx/FX_ClipperPnl.h"
#include "gui/fx/FX_CompPnl.h"
#include "gui/fx/FX_EnvShaperPnl.h"
#include "gui/fx/FX_GatePnl.h"
#include "gui/fx/FX_LimiterPnl.h"
#include "gui/fx/FX_LofiPnl.h"
#include "gui/fx/FX_OdDistPnl.h"
#include "gui/fx/FX_PulseModPnl.h"
#include "gui/fx/FX_RingModPnl.h"
#include "gui/fx/FX_WavefolderPnl.h"

// Builds the panels of the dynamics and distortion units on one shared page and pictures them. For
// a unit, the page adds the panel and shows its standard states; some are then changed through
// their own controls, the rack tree or the display data in fxData, and shown again. No audio is
// processed, so levels and gains that an engine would report are written by hand. Changes stay on
// a panel, so the minimised pictures at the end come after them.
void fillDynDistPanels (GallerySheet& sheet)
{
    GalleryFxUnits::Page page { sheet };

    auto& clipper = page.add<FX_ClipperPnl> (21);
    page.showStates ("CLIPPER", clipper);
    const char* modes[] { "soft", "cubic", "sine" };
    for (int mode = 1; mode <= 3; ++mode)
    {
        // Button 1 goes with modes[0], "soft", and button 3 with modes[2], "sine". triggerClick
        // only posts the click, so the mode changes once the message loop turns.
        clipper.modeSelector.getButton (mode).triggerClick();
        page.show (juce::String ("CLIPPER ") + modes[mode - 1], clipper);
    }
    clipper.knobs[0].valueSlider.setValue (0.6);
    // Written to the tree rather than through a control; this property and the next belong to the
    // modulation named in the caption.
    clipper.unitTree.setProperty (clipper.head + "c1", 1.0, nullptr);
    clipper.unitTree.setProperty (clipper.head + "c2", 0.6, nullptr);
    clipper.hpSlider.setValue (0.1);
    page.show ("CLIPPER drive 0.6 modulated, HP 30.7 Hz", clipper);

    auto& lofi = page.add<FX_LofiPnl> (20);
    page.showStates ("LOFI", lofi, 1900);
    // Off screen the display does not poll: the wave the engine's pair would give, drawn here.
    lofi.display.wavePath.setPath (lofi.display.createImg ({ 3000, 8 }));
    lofi.modeSelector.getButton (1).triggerClick();
    page.show ("LOFI at 3 kHz and 3 bits, mode 2", lofi, 200);

    // Set before the panel is added, so the display can find this drive from the start.
    page.fxData.wavefolder.dispDrive = 0.6f;
    auto& folder = page.add<FX_WavefolderPnl> (23);
    page.showStates ("FOLDDIST at the engine's drive 0.6", folder);
    // Changes only the display's own value and rebuilds its path; the drive in fxData stays at
    // 0.6.
    folder.lastDrive = 0.05f;
    folder.createShapePath();
    page.show ("FOLDDIST at drive 0.05", folder);

    auto& odDist = page.add<FX_OdDistPnl> (22);
    page.showStates ("OD/DIST", odDist);
    odDist.driveTypeSelector.getButton (2).triggerClick();
    // The caption fits a scale of 20 dB over the slider's travel with 0 dB at 0.5: (0.2575 - 0.5)
    // * 20 = -4.85, shown as -4.9, and (0.75 - 0.5) * 20 = +5.
    odDist.bandSliders[0].setValue (0.2575);
    odDist.bandSliders[2].setValue (0.75);
    page.show ("OD/DIST saturation, Low -4.9 dB, High +5 dB", odDist);

    auto& pulseMod = page.add<FX_PulseModPnl> (24);
    page.showStates ("PULSEMOD", pulseMod);
    pulseMod.rectSelector.getButton (1).triggerClick();
    pulseMod.unitTree.setProperty (pulseMod.head + "f1", 3.0, nullptr);
    pulseMod.unitTree.setProperty (pulseMod.head + "f2", 0.5, nullptr);
    page.show ("PULSEMOD half rect, Gain modulated", pulseMod);

    auto& comp = page.add<FX_CompPnl> (27);
    page.showStates ("COMP", comp, 600);
    comp.knobs[0].valueSlider.setValue (0.7);
    comp.knobs[1].valueSlider.setValue (0.8);
    comp.makeupButton.setToggleState (true, juce::sendNotification);
    for (auto level : { 0.6f, 0.5f })
        page.fxData.comp.pushLevel (level);
    page.fxData.comp.dispGain = 0.4f;
    // The display is updated and redrawn by direct calls, so the picture does not depend on its
    // own timing.
    comp.display.updateLevel();
    comp.display.updateLevel();
    comp.display.redraw();
    page.show ("COMP threshold 0.7, ratio 0.8, makeup, level 0.6", comp, 50);

    auto& gate = page.add<FX_GatePnl> (28);
    page.showStates ("GATE", gate, 600);
    // The level is a linear gain: 20 * log10 (0.02) is about -34 dB, as in the caption.
    page.fxData.gate.pushLevel (0.02f);
    page.fxData.gate.dispGain = 0.7f;
    gate.display.updateLevel();
    gate.display.redraw();
    page.show ("GATE level -34 dB below its threshold", gate, 50);

    auto& envShaper = page.add<FX_EnvShaperPnl> (29);
    page.showStates ("ENV SHAPER", envShaper);
    auto& limiter = page.add<FX_LimiterPnl> (30);
    page.showStates ("LIMITER", limiter);
    auto& ringMod = page.add<FX_RingModPnl> (42);
    page.showStates ("RING MOD", ringMod);
    // The caption's +60 fits a knob running from -100 to +100: 0.8 * 200 - 100 = 60.
    ringMod.knobs[1].valueSlider.setValue (0.8);
    ringMod.unitTree.setProperty (ringMod.head + "c3", 2.0, nullptr);
    ringMod.unitTree.setProperty (ringMod.head + "c4", -0.4, nullptr);
    page.show ("RING MOD offset +60, Freq modulated", ringMod);

    // The list type is spelled out because the pointers have different panel types, from which no
    // common type would be deduced.
    for (auto* panel : std::initializer_list<FX_UnitPanelBase*> { &lofi, &clipper, &pulseMod, &comp, &limiter })
        page.showMinimised (*panel);
}

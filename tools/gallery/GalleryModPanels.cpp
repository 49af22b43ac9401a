// Gallery page of the macro, math and gate-sequencer panels in the real rack: macros on and off,
// knob and button mode, bipolar, a macro knob modulated by another macro, math units with
// sources, gate sequencers with steps, the playing marker and a modulated Shuffle knob, units on,
// off and minimised.

#include "GalleryFamilies.h"

#include "gui/editor/PluginEditor.h"
#include "gui/mod/GateSeqDirSelPanel2.h"
#include "gui/mod/Mod_GateSeqPanel.h"
#include "gui/mod/Mod_MacroPanel.h"
#include "gui/mod/Mod_MathPanel.h"
#include "processor/PluginProcessor.h"

namespace
{
// Cuts the rack out of a snapshot of the whole main panel, widened by 4 pixels on each side so
// that the frame's outer edge is in the picture.
juce::Image rackPicture (Plugin_MainPanel& panel)
{
    return panel.createComponentSnapshot (panel.getModRack().getBounds().expanded (4));
}

// Runs the message loop for 200 ms, since a snapshot shows only what has been handled so far:
// timers and asynchronous updates set off by a property change need a turn of the loop first.
void settle()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
}
} // namespace

void fillModPanels (GallerySheet& sheet)
{
    // Declared first so that it is destroyed last: HOME has to point at the scratch folder before
    // the processor and editor exist and until both are gone.
    const ScopedScratchHome home;
    QOVorbel4AudioProcessor processor;
    processor.windowScaleFactor = 1.0f;
    std::unique_ptr<QOVorbel4AudioProcessorEditor> editor (
        dynamic_cast<QOVorbel4AudioProcessorEditor*> (processor.createEditorIfNeeded()));
    auto& panel = *editor->getMainPanel();
    auto& content = panel.getModRack().getContent();
    // The rack recalls its units half a second after the editor opens; units go in after that.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (700);

    content.addModule (40, 0);
    content.addModule (41, 1);
    settle();
    auto& macros = *dynamic_cast<Mod_MacroPanel*> (content.findUnit (40));
    auto& tree = macros.unitTree;
    // The index counts from 0: 3 shows all four macros, and the 0 written further down leaves only
    // the first.
    tree.setProperty ("M_H0_y0", 3, nullptr);
    tree.setProperty ("M_H1_h0", 1, nullptr);
    tree.setProperty ("M_H2_c0", 0, nullptr);
    tree.setProperty ("M_H3_d0", 1, nullptr);
    tree.setProperty ("M_H3_g0", "Bipolar", nullptr);
    // A source is stored as its ModId plus 1. The math and gate units below follow the same rule:
    // GATESEQ2 is unit 49 and is stored as 50.
    tree.setProperty ("M_H0_e1", 42, nullptr); // macro 2 (ModId 41) moves macro 1's knob
    tree.setProperty ("M_H0_e2", 0.6, nullptr);
    // Host parameters take a normalised value from 0 to 1, unlike the tree properties above, which
    // also hold plain indices.
    processor.apvts.getParameter ("M_H0_e0")->setValueNotifyingHost (0.3f);
    processor.apvts.getParameter ("M_H1_f0")->setValueNotifyingHost (1.0f);
    processor.apvts.getParameter ("M_H3_e0")->setValueNotifyingHost (0.8f);
    content.findUnit (41)->minimizeButton.setToggleState (true, juce::sendNotificationSync);
    settle();
    sheet.addDrawing ("MCR1-4: knob modulated by macro 2, button on, macro 3 off, bipolar",
                      fittedPicture (macros.createComponentSnapshot (macros.getLocalBounds())));
    sheet.addDrawing ("in the rack, MCR5-8 minimised", fittedPicture (rackPicture (panel)));

    tree.setProperty ("M_H0_y0", 0, nullptr);
    content.findUnit (41)->minimizeButton.setToggleState (false, juce::sendNotificationSync);
    settle();
    sheet.addDrawing ("MCR1-4 with one macro, MCR5-8 new", fittedPicture (rackPicture (panel)));

    content.addModule (52, 2);
    content.addModule (53, 3);
    content.addModule (54, 4);
    settle();
    auto& math1 = *content.findUnit (52);
    math1.unitTree.setProperty ("M_J0_c0", 3, nullptr);  // LFO3
    math1.unitTree.setProperty ("M_J0_d0", 41, nullptr); // MACRO1
    math1.unitTree.setProperty ("M_J0_e0", 18, nullptr); // XY pad 1, Y
    math1.unitTree.setProperty ("M_J0_f0", 2, nullptr);
    math1.unitTree.setProperty ("M_J0_g0", 1, nullptr);
    math1.unitTree.setProperty ("M_J0_j0", 0.4, nullptr);
    math1.unitTree.setProperty ("M_J0_h0", 0.25, nullptr);
    auto& math2 = *content.findUnit (53);
    math2.unitTree.setProperty ("M_J1_c0", 50, nullptr); // GATESEQ2
    math2.powerButton.setToggleState (false, juce::sendNotificationSync);
    content.findUnit (54)->minimizeButton.setToggleState (true, juce::sendNotificationSync);
    settle();
    sheet.addDrawing ("MATH1: LFO3 * MACRO1 (level 0.4) - Y1, smooth 25%", fittedPicture (math1.createComponentSnapshot (math1.getLocalBounds())));
    sheet.addDrawing ("MATH2 off with GATESEQ2, MATH3 minimised", fittedPicture (rackPicture (panel)));

    // Removes the units, so macros, tree, math1 and math2 must not be used from here on; the gate
    // sequencers below are looked up anew.
    content.deleteAll();
    content.addModule (48, 0);
    content.addModule (49, 1);
    content.addModule (50, 2);
    settle();
    auto& gate1 = *dynamic_cast<Mod_GateSeqPanel*> (content.findUnit (48));
    for (int k : { 0, 3, 5, 6, 9, 10, 12, 15 })
        gate1.unitTree.setProperty ("M_I0_" + Mod_GateSeqPanel::stepSuffix (k), 1, nullptr);
    gate1.unitTree.setProperty ("M_I0_n0", -0.3, nullptr);
    gate1.unitTree.setProperty ("M_I0_n1", 1, nullptr); // LFO1 moves Shuffle
    gate1.unitTree.setProperty ("M_I0_n2", 0.5, nullptr);
    gate1.unitTree.setProperty ("M_I0_o0", 0.75, nullptr);
    gate1.unitTree.setProperty ("M_I0_e0", 1, nullptr);
    // No audio runs here, so the playing position is written by hand into the value the engine
    // would publish.
    processor.modDataHandler.gateSeq[0].dispStep.store (6);
    auto& gate2 = *content.findUnit (49);
    gate2.unitTree.setProperty ("M_I1_l1", 1, nullptr);
    gate2.powerButton.setToggleState (false, juce::sendNotificationSync);
    content.findUnit (50)->minimizeButton.setToggleState (true, juce::sendNotificationSync);
    settle();
    // Calls the marker's timer directly, so the snapshot doesn't depend on whether the timer has
    // fired since the step was stored.
    gate1.stepGrid.timerCallback (GateSeqGridPanel::markerTimer);
    sheet.addDrawing ("GATESQ1: 8 steps, playing cell 6, reverse, Shuffle -30% modulated by LFO1, Prob 75%",
                      fittedPicture (gate1.createComponentSnapshot (gate1.getLocalBounds())));
    sheet.addDrawing ("GATESQ2 off, GATESQ3 minimised", fittedPicture (rackPicture (panel)));

    // Declared after the editor, so it is destroyed before gate1, the unit it was given.
    auto selector = std::make_unique<GateSeqDirSelPanel2> (70, 395, gate1);
    selector->setSize (70, 395);
    sheet.addDrawing ("direction menu", fittedPicture (selector->createComponentSnapshot (selector->getLocalBounds())));

    // Makes the processor forget its active editor, which JUCE requires before an editor is
    // deleted; the unique_ptr then deletes it on leaving the function, ahead of the processor
    // declared before it.
    processor.editorBeingDeleted (editor.get());
}

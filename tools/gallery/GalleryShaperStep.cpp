// Gallery page of the shaper and step-sequencer units: each unit on, off and minimised, with a
// modulated knob, and with its editor window open over the filter section.

#include "GalleryFamilies.h"

#include "gui/editor/PluginEditor.h"
#include "gui/mod/Mod_ShaperPanel.h"
#include "gui/mod/Mod_StepSeqPanel.h"
#include "processor/PluginProcessor.h"

namespace
{
/** The rack's units and the row above it, where the editor windows open. */
juce::Image rackAndWindowPicture (Plugin_MainPanel& panel)
{
    // The union keeps the window area in each picture, so the cells with and without an open
    // window show the same section.
    return panel.createComponentSnapshot (panel.getAdvPanelArea().getUnion (panel.getModRack().getBounds()).expanded (4));
}

juce::Image unitPicture (Mod_UnitPanelBase& unit)
{
    // Rendered at three times the size, so a single unit keeps its detail when fitted into a cell.
    return unit.createComponentSnapshot (unit.getLocalBounds(), true, 3.0f);
}

// Lets the message loop run for ms milliseconds, so that changes made so far reach the components
// before the next snapshot.
void settle (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
} // namespace

void fillShaperStepUnits (GallerySheet& sheet)
{
    // Must exist before the processor and outlast both it and the editor, so it is declared first.
    const ScopedScratchHome home;
    QOVorbel4AudioProcessor processor;
    processor.windowScaleFactor = 1.0f;
    std::unique_ptr<QOVorbel4AudioProcessorEditor> editor (
        dynamic_cast<QOVorbel4AudioProcessorEditor*> (processor.createEditorIfNeeded()));
    auto& panel = *editor->getMainPanel();
    auto& content = panel.getModRack().getContent();

    // Each number is (id + 1) * 10, plus 1 for a minimised unit: 290 is unit 28 (SHAPER1), 311 is
    // unit 30 (SHAPER3) minimised.
    processor.modmain.setProperty (Mod_CenterContent::rackOrderId, "MOD:290 300 311 250 260 271", nullptr);
    content.recallModuleState();
    // Waits 100 ms longer than the shaper units' start-up delay, so that delayed start-up work
    // doesn't fall in the middle of the changes below.
    settle (Mod_ShaperPanel::startUpDelayMs + 100);

    auto& shaper1 = *dynamic_cast<Mod_ShaperPanel*> (content.findUnit (28));
    auto& shaper2 = *dynamic_cast<Mod_ShaperPanel*> (content.findUnit (29));
    shaper1.display.randomize();
    shaper1.unitTree.setProperty ("M_F0_c0", 1, nullptr);
    // Sources are stored as id + 1: 30 is unit 29, SHAPER2.
    shaper1.unitTree.setProperty ("M_F0_g1", 30, nullptr);
    shaper1.unitTree.setProperty ("M_F0_g2", -0.6, nullptr);
    shaper1.unitTree.setProperty ("M_F0_f0", 0.375, nullptr);
    shaper2.powerButton.setToggleState (false, juce::sendNotificationSync);
    settle (100);

    sheet.addDrawing ("SHAPER1 bipolar, random shape, Output modulated by SHAPER2", fittedPicture (unitPicture (shaper1)));
    sheet.addDrawing ("SHAPER2 off", fittedPicture (unitPicture (shaper2)));
    sheet.addDrawing ("rack: SHAPER1, SHAPER2 off, SHAPER3 minimised", fittedPicture (rackAndWindowPicture (panel)));

    shaper1.openButton.setToggleState (true, juce::sendNotificationSync);
    settle (100);
    sheet.addDrawing ("SHAPER1's shape editor window open", fittedPicture (rackAndWindowPicture (panel)));
    // Closes the window again, so that the step editor's picture further down shows that window
    // alone.
    shaper1.openButton.setToggleState (false, juce::sendNotificationSync);
    settle (100);

    auto& steps1 = *dynamic_cast<Mod_StepSeqPanel*> (content.findUnit (24));
    auto& steps2 = *dynamic_cast<Mod_StepSeqPanel*> (content.findUnit (25));
    panel.trigRndRstStepSeq (0, 24);
    // The call above goes through the main panel, so the unit's step sliders are brought up to
    // date explicitly.
    steps1.updateMsliderSteps();
    steps1.unitTree.setProperty ("M_E0_f0", 0.6, nullptr);
    steps1.unitTree.setProperty ("M_E0_g1", 29, nullptr);
    steps1.unitTree.setProperty ("M_E0_g2", 0.5, nullptr);
    // First and last step count from 0: 2 and 13 are the 3-14 of the caption.
    steps1.unitTree.setProperty ("M_E0_d0", 2, nullptr);
    steps1.unitTree.setProperty ("M_E0_e0", 13, nullptr);
    steps1.unitTree.setProperty ("M_E0_z1", 1, nullptr);
    steps2.unitTree.setProperty ("M_E1_c0", 1, nullptr);
    panel.trigRndRstStepSeq (0, 25);
    steps2.updateMsliderSteps();
    steps2.powerButton.setToggleState (false, juce::sendNotificationSync);
    settle (200);

    sheet.addDrawing ("STPSQ1 random, range 3-14, Show on, Output modulated by SHAPER1", fittedPicture (unitPicture (steps1)));
    sheet.addDrawing ("STPSQ2 bipolar, off", fittedPicture (unitPicture (steps2)));
    sheet.addDrawing ("rack: SHAPER1-3, STPSQ1, STPSQ2 off, STPSQ3 minimised", fittedPicture (rackAndWindowPicture (panel)));

    steps1.openButton.setToggleState (true, juce::sendNotificationSync);
    settle (100);
    sheet.addDrawing ("STPSQ1's step editor window open", fittedPicture (rackAndWindowPicture (panel)));
    steps1.openButton.setToggleState (false, juce::sendNotificationSync);
    settle (100);

    // The processor has to drop its active-editor pointer before the unique_ptr deletes the
    // editor.
    processor.editorBeingDeleted (editor.get());
}

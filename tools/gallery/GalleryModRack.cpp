// Gallery page of the modulation rack: the rack frame with units on, off and minimised, the rack
// switched off, and the shaper's shape editor window with its initial and a random shape.

#include "GalleryFamilies.h"
#include "GalleryEditorSession.h"

#include "gui/mod/Shaper_AdvancedPanel.h"

namespace
{
juce::Image rackPicture (Plugin_MainPanel& panel)
{
    return panel.createComponentSnapshot (panel.getModRack().getBounds().expanded (4));
}
} // namespace

void fillModRack (GallerySheet& sheet)
{
    GalleryEditorSession session;
    auto& processor = session.processor;
    auto& panel = session.panel();
    auto& content = panel.getModRack().getContent();

    sheet.addDrawing ("empty rack", fittedPicture (rackPicture (panel)));

    // Each number is (id + 1) * 10, plus 1 if the unit is minimised: 90 is unit 8 (RND1) at full
    // size, 181 is unit 17 (XY2) minimised.
    processor.modmain.setProperty (Mod_CenterContent::rackOrderId, "MOD:10 90 181 290 410 560 330", nullptr);
    content.recallModuleState();
    content.findUnit (8)->powerButton.setToggleState (false, juce::sendNotificationSync);
    sheet.addDrawing ("LFO1, RND1 off, XY2 minimised, SHAPER1, MCR1-4, MATH4, 2DLFO2", fittedPicture (rackPicture (panel)));

    // The button is set silently and the rack is then told to check it, so the switch takes effect
    // before the snapshot.
    panel.getModRack().getSidePanel().powerButton.setToggleState (false, juce::dontSendNotification);
    content.checkRackPwrState();
    sheet.addDrawing ("rack switched off", fittedPicture (rackPicture (panel)));
    panel.getModRack().getSidePanel().powerButton.setToggleState (true, juce::dontSendNotification);
    content.checkRackPwrState();

    auto window = std::make_unique<Shaper_AdvancedPanel> (28, processor.modDataHandler);
    // Kept because ownership moves to the panel below; the pointer is good only until the window
    // is closed at the end.
    auto* shaper = window.get();
    // Has to outlive the window whose controls are bound through it, so the window is closed
    // before the function ends.
    QoParamAttacher attacher (ModSrcHandler::numSrcIds, &processor.undoManager);
    shaper->prepareParams (content.findUnit (28)->unitTree, attacher);
    panel.openEditorWindow (Plugin_MainPanel::shaperWindow, std::move (window));
    // With no engine running, the phase is stored by hand and the bar's timer called directly to
    // take it over.
    processor.modDataHandler.shapers[0].dispValue = 0.4f;
    shaper->getPositionBar().timerCallback (ShaperPosPanel::refreshTimer);
    sheet.addDrawing ("shape editor window, initial shape, phase 0.4", fittedPicture (panel.createComponentSnapshot (panel.getAdvPanelArea())));

    shaper->getShapeEditor().randomize();
    shaper->getModeOption().getButton (1).setToggleState (true, juce::sendNotificationSync);
    sheet.addDrawing ("random shape, right-click mode", fittedPicture (panel.createComponentSnapshot (panel.getAdvPanelArea())));

    panel.closeEditorWindow (Plugin_MainPanel::shaperWindow);
}

// Gallery page of the editor window: the whole window, its view with an editor window open, the
// top bar, the master section unlocked and locked, the tooltip line and the message windows.

#include "GalleryFamilies.h"
#include "GalleryEditorSession.h"

namespace
{
juce::Image snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds());
}
} // namespace

void fillEditorWindow (GallerySheet& sheet)
{
    sheet = GallerySheet ("editor", 600, 420, 3);
    GalleryEditorSession session;
    auto& processor = session.processor;
    auto& editor = session.editor;
    auto& panel = session.panel();
    processor.setPresetName ("Glass Keys");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    sheet.addDrawing ("editor 1160 x 760", fittedPicture (snapshot (*editor)));

    auto window = std::make_unique<juce::Component>();
    window->setOpaque (false);
    panel.openEditorWindow (Plugin_MainPanel::shaperWindow, std::move (window));
    sheet.addDrawing ("editor window open (transparent)", fittedPicture (snapshot (panel)));
    panel.closeEditorWindow (Plugin_MainPanel::shaperWindow);

    sheet.addDrawing ("top bar 576 x 30", fittedPicture (snapshot (panel.getMenuPanel())));

    auto& master = panel.getMasterPanel();
    sheet.addDrawing ("master unlocked", fittedPicture (panel.createComponentSnapshot (master.getBounds().expanded (6))));
    master.getLockButton().setToggleState (true, juce::sendNotificationSync);
    sheet.addDrawing ("master locked", fittedPicture (panel.createComponentSnapshot (master.getBounds().expanded (6))));

    auto& tooltip = panel.getTooltipPanel();
    tooltip.getTooltipText().setText (master.getInKnob().getTooltip(), juce::dontSendNotification);
    sheet.addDrawing ("tooltip line (left half)",
                      fittedPicture (panel.createComponentSnapshot (tooltip.getBounds().withWidth (580))));

    editor->setSize (580, 380);
    for (const auto command : { 0, 1, 2 })
    {
        if (command == 0)
            editor->openPresetFolderNotFoundWndw();
        else if (command == 1)
            editor->showPermissionDeniedMessage();
        else
            editor->menuItemSelected (QOVorbel4AudioProcessorEditor::aboutCommand);
        sheet.addDrawing ("message at 50 %: " + editor->getMessageWindow()->getTitle().upToFirstOccurrenceOf ("\n", false, false),
                          fittedPicture (snapshot (*editor)));
    }
    sheet.addDrawing ("editor at 50 %", [image = (editor->closeMessageWndw(), snapshot (*editor))] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        g.drawImageAt (image, area.getX() + (area.getWidth() - image.getWidth()) / 2, area.getY());
    });

}

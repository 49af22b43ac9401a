// Gallery page of the editor window: the whole window, fresh and with a state in every section
// (then initialised), its view with an editor window open, the top bar, the master section
// unlocked and locked, the tooltip line and the message windows.

#include "GalleryFamilies.h"
#include "GalleryEditorSession.h"

namespace
{
juce::Image snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds());
}

void setParameter (QOVorbel4AudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** A state in every section, as a loaded preset brings it: the formant page, three LFOs, a
    phaser, a delay and a plate reverb after the filter, the sequencer on with a drawn pattern. */
void loadFullState (QOVorbel4AudioProcessor& processor, Plugin_MainPanel& panel)
{
    for (const auto& [id, value] : { std::pair<const char*, float> { "A0_e0", 4.0f }, { "S_g0", 1.0f }, { "A0_h0", 0.62f } })
        setParameter (processor, id, value);
    processor.modmain.setProperty ("M_Z0_b0", "MOD:10 20 30", nullptr);
    processor.fxmain.setProperty ("F_Z0_b0", "FX:10 130 20 320", nullptr);
    auto pattern = processor.trigseq.getOrCreateChildWithName ("gridptrn1", nullptr);
    pattern.setProperty ("G1", "0_0_4", nullptr);
    pattern.setProperty ("G2", "2_4_8", nullptr);
    pattern.setProperty ("G3", "5_12_4", nullptr);
    processor.setPresetName ("Formant Motion");
    panel.presetChanged();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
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

    // The racks recall their units half a second after the editor opens.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (600);
    loadFullState (processor, panel);
    sheet.addDrawing ("a state in every section", fittedPicture (snapshot (*editor)));
    editor->menuItemSelected (QOVorbel4AudioProcessorEditor::initAllCommand);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    sheet.addDrawing ("after Initialize All Param Values", fittedPicture (snapshot (*editor)));
    processor.setPresetName ("Glass Keys");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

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

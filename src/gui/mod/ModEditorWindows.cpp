/*
 * Frees the main panel's editor-window place before an owner opens its own window. makeRoom goes
 * through the slots and leaves each closing to closeThroughToggle, which uses the window's own
 * toggle where it has one.
 */
#include "gui/mod/ModEditorWindows.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"
#include "gui/mod/Shaper_AdvancedPanel.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"

namespace ModEditorWindows
{
void closeThroughToggle (Plugin_MainPanel& main, Plugin_MainPanel::EditorWindowSlot slot)
{
    auto* window = main.getEditorWindow (slot);
    if (window == nullptr)
        return;

    juce::TextButton* toggle = nullptr;
    if (auto* steps = dynamic_cast<StepSeq_AdvancedPanel*> (window))
        toggle = &steps->getCloseButton();
    else if (auto* shaper = dynamic_cast<Shaper_AdvancedPanel*> (window))
        toggle = &shaper->getCloseButton();
    else if (auto* grid = dynamic_cast<TrigSeqAdvPanel*> (window))
        toggle = &grid->getCloseButton();

    // The toggle's click closes and deletes the window.
    const juce::Component::SafePointer<juce::Component> stillOpen (window);
    if (toggle != nullptr)
        toggle->setToggleState (false, juce::sendNotificationSync);
    // The synchronous notification has run by now, so a deleted window shows up as null. A toggle
    // that was already off sends nothing, and its window is then closed here.
    if (stillOpen != nullptr)
        main.closeEditorWindow (slot);
}

bool makeRoom (Plugin_MainPanel& main, Plugin_MainPanel::EditorWindowSlot slot, bool ownIsOpen)
{
    for (int other = 0; other < Plugin_MainPanel::numEditorWindowSlots; ++other)
        if (other != slot)
            closeThroughToggle (main, (Plugin_MainPanel::EditorWindowSlot) other);

    // The other slots are cleared even in this case; only the owner's window stays.
    if (ownIsOpen)
        return false;
    closeThroughToggle (main, slot);
    return main.getEditorWindow (slot) == nullptr;
}
} // namespace ModEditorWindows

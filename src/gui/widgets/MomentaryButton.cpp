/*
 * Replaces the stock button's click handling so that the toggle state changes on the press instead
 * of the release. A plain press goes through mouseDown() and mouseUp(), which consult the
 * momentary flag; a right or Ctrl press opens the behaviour menu, whose answer arrives later in
 * modeMenuResult(). That answer sets the flag and is also written to modeValue, which is not read
 * back here, so an owner restoring a stored behaviour sets momentary itself.
 */
#include "gui/widgets/MomentaryButton.h"

#include "gui/base/QoGuiContracts.h"

MomentaryButton::MomentaryButton (int) {}

MomentaryButton::~MomentaryButton() = default;

void MomentaryButton::mouseDown (const juce::MouseEvent&)
{
    const auto modifiers = juce::ModifierKeys::getCurrentModifiersRealtime();

    if (modifiers.isCtrlDown() || modifiers.isRightButtonDown())
    {
        if (menuEnabled)
            showModeMenu();
        setState (buttonNormal);
        return;
    }

    // A momentary button that is already on, for instance through its bound state, is flipped off
    // by the press; mouseUp() then finds nothing to release.
    if (momentary && ! getToggleState())
        setToggleState (true, juce::sendNotification);
    else
        setToggleState (! getToggleState(), juce::sendNotification);
}

void MomentaryButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
    {
        setState (buttonNormal);
        return;
    }

    if (momentary && getToggleState())
        setToggleState (false, juce::sendNotification);

    setState (buttonNormal);
    repaint();
}

void MomentaryButton::showModeMenu()
{
    auto* editor = QoGuiContext::findEditor (*this);
    if (editor == nullptr)
        return;

    auto& editorComponent = editor->getEditorComponent();
    const auto width = (float) editorComponent.getWidth();

    juce::PopupMenu menu;
    menu.addItem (momentaryItem, "Momentary", true, momentary);
    menu.addItem (toggleItem, "Toggle", true, ! momentary);

    // The menu is asynchronous, so the button may be deleted before the answer comes.
    juce::Component::SafePointer<MomentaryButton> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withMinimumWidth ((int) (width * 0.075f))
                            .withStandardItemHeight ((int) (width * 0.026f))
                            .withParentComponent (&editorComponent)
                            .withTargetScreenArea (QoGuiContext::pointerArea())
                            .withTargetComponent (this),
                        [self] (int result)
                        {
                            if (self != nullptr)
                                self->modeMenuResult (result);
                        });
}

void MomentaryButton::modeMenuResult (int result)
{
    if (result != momentaryItem && result != toggleItem)
        return;

    momentary = result == momentaryItem;
    // A button latched on in toggle mode has no held press whose release would turn it off, so
    // switching to momentary does it here.
    if (momentary && getToggleState())
        setToggleState (false, juce::sendNotification);

    modeValue = momentary ? 1 : 0;
}

/*
 * Turns hovered names into indices written to the editor's hover values, and finds the editor for
 * a component by walking up its parents on each call.
 */
#include "gui/base/QoGuiContracts.h"

void QoEditorContext::handleModAssignIndicator (juce::String name, bool isOver)
{
    if (isOver)
        getModHoverValue() = sourceNames->srcNames.indexOf (name);
    else
        getModHoverValue() = "-1";
}

void QoEditorContext::handleTrkAssignIndicator (juce::String name, bool isOver)
{
    const auto track = sourceNames->trackNames.indexOf (name);

    // An unknown track name is published as the text "-1", like leaving, whereas an unknown
    // modulator name above gives the integer −1.
    if (isOver && track >= 0)
        getTrackHoverValue() = track;
    else
        getTrackHoverValue() = "-1";
}

void QoEditorContext::showPermissionDeniedMessage()
{
    showMessageWndw ("Folder permission denied.", "Please check the folder permissions.");
}

namespace QoGuiContext
{
QoEditorContext* findEditor (const juce::Component& component)
{
    // The search starts at the parent, so a component is not found as its own editor.
    return component.findParentComponentOfClass<QoEditorContext>();
}

bool isFromSameEditor (const juce::DragAndDropTarget::SourceDetails& details, const juce::Component& target)
{
    // Null once the dragged component has been deleted; such a drag is refused.
    const auto* source = details.sourceComponent.get();
    return source != nullptr && findEditor (*source) == findEditor (target);
}

juce::Rectangle<int> pointerArea()
{
    const auto position = juce::Desktop::getInstance().getMousePosition();
    return { position.x, position.y, 0, 0 };
}
} // namespace QoGuiContext

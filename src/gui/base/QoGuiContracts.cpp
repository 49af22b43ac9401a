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

    if (isOver && track >= 0)
        getTrackHoverValue() = track;
    else
        getTrackHoverValue() = "-1";
}

void QoEditorContext::showMessageWndw (juce::String title, juce::String text)
{
    auto& editor = getEditorComponent();
    const juce::Colour black (0xff000000);
    messageWindow = std::make_unique<QoMessageWindow> (title, text, 0.21f, juce::Colour (0xff505050),
                                                       juce::Colour (0xffdddddd), black, black, black, black);
    messageWindow->setBounds (editor.getLocalBounds());
    editor.addAndMakeVisible (*messageWindow);
}

void QoEditorContext::showPermissionDeniedMessage()
{
    showMessageWndw ("Folder permission denied.", "Please check the folder permissions.");
}

void QoEditorContext::closeMessageWndw()
{
    // Safe from inside the window's own mouse handler: JUCE stops delivering to a deleted component.
    messageWindow.reset();
}

namespace QoGuiContext
{
QoEditorContext* findEditor (const juce::Component& component)
{
    return component.findParentComponentOfClass<QoEditorContext>();
}

bool isFromSameEditor (const juce::DragAndDropTarget::SourceDetails& details, const juce::Component& target)
{
    const auto* source = details.sourceComponent.get();
    return source != nullptr && findEditor (*source) == findEditor (target);
}

juce::Rectangle<int> pointerArea()
{
    const auto position = juce::Desktop::getInstance().getMousePosition();
    return { position.x, position.y, 0, 0 };
}
} // namespace QoGuiContext

#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoCLAF_PopupMenus.h"

/** The thin insert slot before, between and after the units of a rack: shaded while hovered, a
    click opens the add menu of the rack around it; a unit chosen there is inserted at the slot's
    index. [message thread] */
class AddComp : public juce::Component,
                public juce::ComponentListener,
                public juce::SettableTooltipClient
{
public:
    explicit AddComp (int insertIndex);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void componentBeingDeleted (juce::Component&) override;

    /** The add menu's panel for the rack around this slot, sized from the editor's size; null
        without a rack. */
    std::unique_ptr<juce::PopupMenu::CustomComponent> createMenuContent (int editorWidth, int editorHeight);

    bool isHovered() const noexcept { return hover; }
    const juce::Component& getAnchor() const noexcept { return anchor; }

    const int insertIndex;

private:
    juce::SharedResourcePointer<QoCLAF_Base> baseLaf;
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> menuLaf;
    juce::Path plusIcon;
    bool hover = false;
    juce::Component anchor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddComp)
};

#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The base component of the editor's panels and widgets: it holds the shared colour theme and
    offers the hooks through which child windows report back to the panel that opened them.
    [message thread] */
class QoGuiBase : public juce::Component
{
public:
    QoGuiBase() = default;
    ~QoGuiBase() override = default;

    /** A button of a call-out window this panel opened was clicked; nothing to do here. */
    virtual void calloutBoxButtonIsClicked (int buttonIndex);
    /** A preset local to a child editor window changed; nothing to do here. */
    virtual void localPresetIsChanged();

protected:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoGuiBase)
};

#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/laf/QoCLAF_IconLabels.h"
#include "gui/laf/QoCLAF_TextLabels.h"

/** The label of the tooltip line: polls the component under the mouse and shows its tooltip,
    so the editor needs no pop-up tooltip window. [message thread] */
class TooltipComponent : public juce::Label,
                         private juce::Timer
{
public:
    static constexpr int pollIntervalMs = 123;

    TooltipComponent();
    ~TooltipComponent() override;

    /** The tooltip of exactly this component (its parents are not asked); empty for none, for a
        component that is no tooltip client and for one a modal component blocks. */
    virtual juce::String getTipFor (juce::Component* comp);

    /** One poll: the tip of the component under the main mouse source (none for touch or pen). */
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};

/** The strip along the bottom of the editor: an info icon and the tooltip line. It paints
    nothing itself. [message thread] */
class Vorbel4_TooltipPanel : public QoGuiBase
{
public:
    Vorbel4_TooltipPanel();
    ~Vorbel4_TooltipPanel() override = default;

    void resized() override;

    juce::Label& getInfoIcon() noexcept { return infoIcon; }
    TooltipComponent& getTooltipText() noexcept { return tooltipText; }

private:
    juce::SharedResourcePointer<QoCLAF_InfoSvgLabel> infoLaf;
    juce::SharedResourcePointer<QoCLAF_TooltipLabel> textLaf;
    juce::Label infoIcon;
    TooltipComponent tooltipText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vorbel4_TooltipPanel)
};

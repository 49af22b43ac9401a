#pragma once

#include "gui/widgets/FxModKnob.h"

#include <array>

/** The two modulation assignments of the 3BP's band-pass frequency ("A2_b1" .. "A2_b4"), in a
    small box that a diagram joins to BP1, BP2 and BP3 above it. [message thread] */
class Filter_ResoBpModPanel : public QoGuiBase
{
public:
    Filter_ResoBpModPanel();

    void resized() override;

    std::array<FxModKnob, 2> slots;

    const juce::DrawablePath& getDiagram() const noexcept { return diagram; }

private:
    juce::DrawablePath diagram;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoBpModPanel)
};

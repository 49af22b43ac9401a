#pragma once

#include "gui/laf/QoCLAF_Base.h"

// Two-state buttons drawn as a pair of boxes with one character each, the box of the current
// state selected. The caption is never shown; a disabled button shows only its frame.
// [message thread]

/** "A" above "B": untoggled selects "A", toggled (or held) "B". */
class QoCLAF_AbButton : public QoCLAF_Base
{
public:
    QoCLAF_AbButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** "+" left of "-": toggled (or held) selects "+", untoggled "-". */
class QoCLAF_PosOrNegButton : public QoCLAF_Base
{
public:
    QoCLAF_PosOrNegButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

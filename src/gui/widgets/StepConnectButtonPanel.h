#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"

#include <array>

/** The row of "Connect" toggles of the step-sequence editor: toggle j merges step j + 1 into
    step j. Each toggle stands over its step's column, which it computes as the multi-slider does.
    A change of any toggle makes the editor window around the row redraw the merged bars and hide
    the shape selectors of merged steps; outside such a window it does nothing. [message thread] */
class StepConnectButtonPanel : public QoGuiBase,
                               public juce::Value::Listener
{
public:
    static constexpr int numButtons = 15;

    StepConnectButtonPanel();

    /** The unit property of connect toggle j (q0..q9, r0..r4). */
    static juce::Identifier connectPropertyName (const juce::String& head, int j)
    {
        return j < 10 ? head + "q" + juce::String (j) : head + "r" + juce::String (j - 10);
    }
    ~StepConnectButtonPanel() override;

    void resized() override;
    void valueChanged (juce::Value&) override;

    juce::TextButton& getButton (int j) noexcept { return connectButtons[(size_t) j]; }
    std::array<bool, numButtons> getStates() const;

private:
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLaf;
    std::array<juce::TextButton, numButtons> connectButtons;
};

#pragma once

#include "gui/base/QoGuiBase.h"
#include "model/mod/ModDataHandler.h"

/** A thin bar filled from the left to the shaper's current phase (0..1), refreshed every 55 ms
    while showing and enabled, only when the phase moved. [message thread] */
class ShaperPosPanel : public QoGuiBase,
                       public juce::MultiTimer
{
public:
    enum TimerId { refreshTimer = 0, checkTimer = 1 };
    static constexpr int refreshMs = 55, checkMs = 1000;

    ShaperPosPanel (ModDataHandler&, int shaperIndex);
    ~ShaperPosPanel() override;

    void visibilityChanged() override { checkActivity(); }
    void parentHierarchyChanged() override { checkActivity(); }
    void enablementChanged() override { checkActivity(); }
    void resized() override;
    void timerCallback (int timerId) override;

    /** The bar for a phase: the bar area's left part, pos × its width wide. */
    static juce::Path barPath (juce::Rectangle<float> barArea, float pos);

    const juce::DrawablePath& getBar() const noexcept { return bar; }

private:
    void checkActivity();

    juce::Rectangle<float> barArea;
    const int shaperIndex;
    juce::DrawablePath bar;
    float lastPosition = 0.0f;
    ModDataHandler& data;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperPosPanel)
};

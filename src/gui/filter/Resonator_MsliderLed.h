#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The translucent light over the resonator sequencer's step in play. Every 50 ms, while shown,
    it asks the filter unit of the FX rack which step its resonator engine posted last; it takes
    no clicks, which fall through to the steps beneath. [message thread] */
class Resonator_MsliderLed : public juce::Component,
                             private juce::Timer
{
public:
    static constexpr int pollMs = 50;

    Resonator_MsliderLed();
    ~Resonator_MsliderLed() override;

    void resized() override;

    /** Moves the light to step (0 .. 15); a negative step (sequencer off) or one beyond 15 leaves
        it where it is. */
    void showStep (int step);
    int getLitStep() const noexcept { return lastStep; }
    const juce::DrawablePath& getLight() const noexcept { return ledPath; }

private:
    void timerCallback() override;
    /** Sets the light on the rectangle of the last step lit, if any. */
    void drawLight();

    int lastStep = -1;
    std::array<juce::Rectangle<float>, 16> ledRects;
    juce::DrawablePath ledPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Resonator_MsliderLed)
};

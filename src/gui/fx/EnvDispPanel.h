#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The trigger envelope's outline: a rise over the attack, a flat hold and a fall over the decay,
    each the normalised value's share of the width (0.3, 0.35 and 0.35 of it at 1), both slopes
    bent by the shape. It paints nothing itself: its child curve fills the stroked outline.
    [message thread] */
class EnvDispPanel : public juce::Component
{
public:
    /** The points of the outline, in the display's coordinates: the rise from start to peak
        (Bézier controls riseControl1 and riseControl2), the hold to holdEnd, the fall to end
        (controls fallControl1 and fallControl2). */
    struct Points
    {
        juce::Point<float> start, riseControl1, riseControl2, peak, holdEnd, fallControl1, fallControl2, end;
    };

    static constexpr juce::uint32 curveColour = 0xffdddddd;

    EnvDispPanel();

    void resized() override;

    /** Rebuilds the outline from area and the four values. */
    void createPath();
    /** The bend of both slopes: about 0.95 at shape 0 (controls near the segment ends) to
        0.000001 at shape 1 (controls at the segment starts). */
    float bend() const noexcept;
    Points controlPoints() const noexcept;

    juce::Rectangle<float> area;
    float peakY = 0.0f;
    float baseY = 0.0f;
    float attack = 0.0f;
    float hold = 0.3f;
    float decay = 0.5f;
    float shape = 0.5f;
    juce::DrawablePath curve;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvDispPanel)
};

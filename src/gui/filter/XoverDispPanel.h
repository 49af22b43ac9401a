#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/filter/XoverSlider.h"
#include "gui/laf/QoCLAF_LinearSliders.h"

#include <juce_data_structures/juce_data_structures.h>

/** The strip across the top of the crossover page: a stylised three-band response, a line at each
    crossover point, the two crossover frequencies, and the two-thumb slider that drags the points.
    The points are the filter section's tree properties "A4_p0" and "A4_q0", proportions of a
    logarithmic axis from 29.8 Hz to 15000.1 Hz; a drag writes them without an undo step. When a
    point moves the enclosing crossover page redraws its connector lines. [message thread] */
class XoverDispPanel : public QoGuiBase,
                       public juce::Value::Listener
{
public:
    static constexpr float defaultLow = 0.333333f, defaultHigh = 0.666666f;

    XoverDispPanel();
    ~XoverDispPanel() override;

    /** Ties the slider's two values to "A4_p0" and "A4_q0" of the section's tree, creating a
        missing one with its default (no undo). */
    void bindTo (juce::ValueTree state);

    void resized() override;
    void valueChanged (juce::Value&) override;

    /** Sets the low, then the high point from "A4_p0" and "A4_q0" (defaults when missing). The
        slider keeps low <= high, so a pair beyond the current high point needs two calls. */
    void loadStateFromVt (const juce::ValueTree& tree);

    /** The frequency text of a proportion, held to 30 .. 15000 Hz: 0.333333 gives "237 Hz". */
    static juce::String lowText (float proportion);
    static juce::String highText (float proportion);

    /** The pixel positions of the two points, as the connector lines start from them. */
    float getSplitX (int point) const noexcept { return point == 0 ? splitX1 : splitX2; }
    XoverSlider& getSlider() noexcept { return slider; }

private:
    void updatePath();

    juce::SharedResourcePointer<QoCLAF_XoverSlider> sliderLaf;
    int trackX = 0, trackWidth = 0;
    juce::Rectangle<float> labelBox;
    XoverSlider slider;
    juce::DrawablePath shape, splitLines, labels;
    float splitX1 = defaultLow, splitX2 = defaultHigh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XoverDispPanel)
};

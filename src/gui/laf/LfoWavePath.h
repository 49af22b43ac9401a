#pragma once

#include <map>

#include <juce_dsp/juce_dsp.h>
#include <juce_graphics/juce_graphics.h>

/** The process-wide store of waveform icons, built once by its first holder
    (juce::SharedResourcePointer<LfoWavePath>) and only read afterwards, so readers need no lock.
    Icons are open polylines (the bias bar excepted) in a 100 x 100 frame, y growing downwards,
    with the low level at y 93 and the high level at y 20; readers copy an icon before
    transforming it. [message thread] */
class LfoWavePath
{
public:
    /** Appends one waveform sub-path whose height follows the shape value (0 flat on the base,
        1 up to the area's top edge). */
    using SliderPathMaker = void (*) (juce::Path&, float const&, juce::Rectangle<float>&);

    LfoWavePath();

    /** Tabulates the easing function and builds every icon, each path cleared first. */
    void createWaveformPath();

    /** Replaces the path with a triangle pointing down, its apex at 0.895 of the area's height
        and its ends at 0.165; the float is not used. */
    static void drawTriRevPath (juce::Path&, juce::Rectangle<float>&, float&);

    /** The eased-in-and-out value of the cubic Bezier curve from (0, 0) to (1, 1) with control
        points (0.1, 1.5) and (0.9, -0.5), as a function of its x (in 0..1). Single precision. */
    static double waveformEasingAt (double x);

    static void makeSinSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeSinRevSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeTriSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeTriRevSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeUpSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeDownSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeUpC3Slider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeDownC3Slider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeUpDownSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeDownUpSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeRectUpSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeRectDownSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);
    static void makeBiasSlider (juce::Path&, float const& shape, juce::Rectangle<float>& area);

    /** LFO waveforms: arch, triangle, rising line, S-curve, zigzag, step, three and four levels. */
    juce::Path waveIcons[8];
    /** One icon per maker key 0..12, in key order. */
    juce::Path shapeIcons[13];
    /** shapeIcons 0..11 again. */
    juce::Path shapeIcons2[12];
    juce::dsp::LookupTableTransform<double> waveformEasing;
    std::map<int, SliderPathMaker> sliderPathMakers;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWavePath)
};

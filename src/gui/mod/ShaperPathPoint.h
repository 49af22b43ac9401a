#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/mod/MyConstrainer.h"

class ShapeEditPanel;

/** One control point (x 0..1, y 0..1) or one curvature handle (the bend of its segment) of the
    shape editor. Presses, drags and releases go to the editor, which moves it. [message thread] */
class ShaperPathPoint : public juce::Component
{
public:
    ShaperPathPoint (ShapeEditPanel& editor, int index, juce::Point<float> pos, bool isCurveHandle, float curve);

    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The handle's up and down chevrons in a 24-unit box. */
    static juce::Path upDownIcon();

    MyConstrainer constrainer;
    juce::Point<float> pos;
    float curve = 0.0f;
    int index = 0;
    const bool isCurveHandle;

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::Rectangle<float> drawRect;
    juce::Path iconPath;
    juce::Colour fillColour;
    ShapeEditPanel& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperPathPoint)
};

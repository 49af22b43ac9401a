#pragma once

#include "gui/base/QoGuiBase.h"
#include "model/mod/ModDataHandler.h"

/** The pad of an XY unit: the set point as a circle (a ring, a disc while hovered or dragged)
    that a press or drag anywhere in the pad moves, and the position the unit really outputs as a
    dimmer dot that follows the engine every 60 ms while the pad is showing and enabled.
    [message thread] */
class XyDispPanel : public QoGuiBase,
                    public juce::MultiTimer,
                    public juce::AsyncUpdater
{
public:
    static constexpr int dotTimer = 0, watchTimer = 1;
    static constexpr int dotMs = 60, watchMs = 1000;

    XyDispPanel (ModDataHandler&, int xyIndex);
    ~XyDispPanel() override;

    /** Redraws the set-point circle from the data model. */
    void drawPosCircle();
    /** Moves the output dot to the engine's last position, once it has moved at all. */
    void updatePath();
    void handleDispTimer();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void enablementChanged() override { handleDispTimer(); }
    void resized() override;
    void timerCallback (int timerId) override;
    /** Turns the last pressed position into X and Y on the number boxes. */
    void handleAsyncUpdate() override;

    const juce::DrawablePath& getCircle() const noexcept { return posCircle; }
    const juce::DrawablePath& getDot() const noexcept { return outputDot; }

private:
    /** The top-left of a circle centred at (x·w, (1 − y)·h), kept inside the pad. */
    juce::Path circleAt (float x, float y, juce::Point<float>* unclampedTopLeft = nullptr) const;
    void watch (bool andCircle);

    ModDataHandler& data;
    const int xyIndex;
    juce::Rectangle<float> padArea, circleRect;
    float circleSize = 0.0f;
    float lastDispX = 0.0f, lastDispY = 0.0f;
    bool dotNeedsUpdate = false, isHovered = false;
    juce::Point<float> mousePos;
    juce::Path framePath, crossPath;

    juce::DrawableComposite bgComposite;
    juce::DrawablePath frameDrawable, crossDrawable, outputDot, posCircle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XyDispPanel)
};

#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "gui/filter/XyControlPoint.h"

/** The formant filter's XY pad: a square field with a crosshair, the draggable point that sets
    X and Y (0 .. 1, Y upwards), and a smaller circle where the engine is blending at the moment,
    after modulation and rotary motion, read from the FX rack's filter unit every 40 ms. A drag
    reaches the centre panel's X and Y knobs once the pointer pauses for 9 ms or lets go.
    [message thread] */
class Formant_XyPanel : public QoGuiBase,
                        public juce::MultiTimer
{
public:
    enum Timers { writeTimer = 1, pollTimer = 2 };
    static constexpr int writeDelayMs = 9, pollMs = 40, startDelayMs = 500;

    Formant_XyPanel();
    ~Formant_XyPanel() override;

    /** Places the point at p (X, Y) unless it is being dragged. */
    void setXyFactor (juce::Point<float> p);
    /** Redraws the engine-position circle at the position last taken. */
    void updateXyModPos();
    /** Takes the engine's current position and redraws its circle. */
    void takeEnginePosition();

    /** The point was pressed: the pad drags it from e (in the pad's coordinates). */
    void startDrag (XyControlPoint& point, const juce::MouseEvent& e);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;

    XyControlPoint& getPoint() noexcept { return controlPoint; }
    juce::Point<float> getModPos() const noexcept { return modPos; }
    const juce::DrawablePath& getModDrawable() const noexcept { return modDrawable; }
    juce::Rectangle<float> getPadArea() const noexcept { return padArea; }

private:
    /** normPos from the dragged point's bounds, then (re)starts the write timer. */
    void takeDraggedPosition();

    float padMargin = 2.0f;
    juce::Rectangle<float> padArea;
    XyControlPoint* draggedPoint = nullptr;
    juce::ComponentDragger dragger;
    juce::DrawablePath gridDrawable;
    XyControlPoint controlPoint;
    juce::Point<float> modPos { 0.5f, 0.5f };
    juce::Point<float> modDotSize;
    juce::DrawablePath modDrawable;
    QoDelayedCall startCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Formant_XyPanel)
};

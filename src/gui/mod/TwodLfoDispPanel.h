#pragma once

#include "gui/base/QoGuiBase.h"
#include "model/mod/ModDataHandler.h"
#include "model/shared/TwodLfoShapeHelper.h"

/** The live display of a 2D LFO: its figure (shape index, Shape and Size from the data model)
    over a crosshair, and a dot where the unit's X and Y outputs are, moved every 60 ms while the
    display is showing and enabled. [message thread] */
class TwodLfoDispPanel : public QoGuiBase,
                         public juce::MultiTimer
{
public:
    static constexpr int dotTimer = 0, watchTimer = 1;
    static constexpr int dotMs = 60, watchMs = 1000;

    TwodLfoDispPanel (int unitIndex, ModDataHandler&);
    ~TwodLfoDispPanel() override;

    /** Rebuilds the figure; empty while disabled. */
    void updateBaseShapePath();
    /** Moves the dot to the record's display X and Y; empty while disabled. */
    void updateCirclePath();
    void handleDispTimer();

    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;

    float getMargin() const noexcept { return margin; }
    const juce::DrawablePath& getFigure() const noexcept { return figureDrawable; }
    const juce::DrawablePath& getDot() const noexcept { return dotDrawable; }

private:
    const TwodLfoData& record() const noexcept { return data.twodLfo[(size_t) unitIndex]; }

    juce::SharedResourcePointer<TwodLfoShapeHelper> shapes;
    juce::Rectangle<float> area;
    float margin = 1.0f;
    const int unitIndex;
    ModDataHandler& data;
    const juce::Colour figureColour;

    juce::DrawableComposite backLayer;
    juce::DrawablePath bgDrawable, crossDrawable, figureDrawable, dotDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoDispPanel)
};

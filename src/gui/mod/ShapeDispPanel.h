#pragma once

#include "gui/base/QoGuiBase.h"
#include "model/mod/ModDataHandler.h"

#include <vector>

/** The shaper unit's small picture of its breakpoint curve: a thick line over a thin frame, with
    a centre line while the shaper is bipolar. It reads the unit's "editorvt" tree, hands every
    shape it loads to the shaper's engine record, and writes the default and random shapes into
    the tree. Points are drawn as the engine plays them: positions and levels held to 0..1 and
    curvatures to -1..1. [message thread] */
class ShapeDispPanel : public QoGuiBase
{
public:
    /** One breakpoint as drawn: position, level turned upside down (0 at the top), curvature. */
    struct DrawnPoint
    {
        float x, yDown, c;
    };

    ShapeDispPanel (int shaperIndex, ModDataHandler&);
    ~ShapeDispPanel() override;

    void resized() override;
    void enablementChanged() override;

    /** Rebuilds the frame, with the centre line while the shaper's record is bipolar. */
    void updateBgPath();
    /** Rebuilds the curve from the loaded points (kept as it is while they cannot be drawn). */
    void updateShapePath();
    /** Reads editorVt (resetting one of fewer than six properties first), redraws the curve and
        hands the points to the engine. */
    void loadStateFromTree();
    /** Writes the default shape (0, 0, 0), (0.5, 1, 0) into editorVt, without undo and without
        reloading. */
    void initEditorVt();
    /** Writes a random shape of one of three kinds into editorVt and reloads. */
    void randomize();

    const std::vector<DrawnPoint>& getPoints() const noexcept { return points; }
    const juce::DrawablePath& getCurveDrawable() const noexcept { return curveDrawable; }
    const juce::DrawablePath& getFrameDrawable() const noexcept { return frameDrawable; }
    juce::Rectangle<float> getInnerArea() const noexcept { return innerArea; }
    float getStrokeThickness() const noexcept { return strokeThickness; }

    const int shaperIndex;
    juce::String xKey { "s_x" }, yKey { "s_y" }, curveKey { "s_c" };
    juce::ValueTree editorVt;

private:
    /** Appends samples of one segment from a to b with bend k, then b itself. */
    void addSegment (juce::Path&, juce::Point<float> a, juce::Point<float> b, float k, float width, int maxSamples) const;

    juce::Rectangle<float> innerArea;
    juce::DrawablePath frameDrawable, curveDrawable;
    float strokeThickness = 1.0f;
    float samplesPerPixel = 1.0f;
    std::vector<DrawnPoint> points;
    juce::Random random;
    ModDataHandler& modData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeDispPanel)
};

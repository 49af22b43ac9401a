#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/mod/ShaperPathPoint.h"
#include "model/mod/ModDataHandler.h"

#include <memory>
#include <vector>

/** The shaper's breakpoint editor: one cycle of a shape made of control points (x 0..1 left to
    right, y 0..1 bottom to top) joined by exponential segments whose bend a handle in each
    segment's middle sets; the last point runs to x = 1 at the first point's level. Points are
    dragged, added and deleted (by double-click, or by right-click or Ctrl-click in add mode 1).
    The shape lives in the unit's "editorvt" tree (head + "s_x" / "s_y" / "s_c" + n), written
    100 ms after the last redraw and then handed to the shaper's engine record. [message thread] */
class ShapeEditPanel : public QoGuiBase,
                       public juce::MultiTimer
{
public:
    static constexpr int writeTimer = 2;
    static constexpr int firstWriteMs = 40, writeDelayMs = 100;

    explicit ShapeEditPanel (ModDataHandler&);
    ~ShapeEditPanel() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void resized() override;
    void timerCallback (int timerId) override;

    /** Splits the segment under a panel position with a new point there (nothing left of the
        first point); the new point becomes the dragged one. */
    void addNewCtrlPoint (juce::Point<int> position);
    /** Deletes point index and its handle; never the first point, never below two points. */
    void deleteCtrlPoint (int index);
    void updateCurvePoints();
    void updateDrawable();
    void updateControlPosFactorAtLocation();

    /** Rebuilds the points from editorTree (resetting a tree of fewer than six properties). */
    void loadStateFromVt();
    /** Resets editorTree to the initial shape (0, 0, 0), (0.5, 1, 0); the points stay. */
    void initEditorVt();
    /** Writes the points into editorTree (c, x, y per point) and hands them to the engine. */
    void updateEditorTree();
    /** Writes a random shape of one of three families and shows it. */
    void randomize();
    /** Destroys every point and handle. */
    void clearPoints();

    /** The shape preset: root "editorvt", each property under its name without the head ("x1",
        "c12"), then "presetname". */
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& presetName) const;

    /** The name a shape property has in a preset file: its last two characters, grown to the
        left while they are all digits ("M_F0_s_x12" gives "x12"). */
    static juce::String presetKey (const juce::String& propertyName);

    /** Replaces every property of tree (when valid) by the points, point n (from 1) at
        keyX + n, keyY + n and keyC + n, without undo. */
    static void writeShape (juce::ValueTree& tree, const juce::String& keyX, const juce::String& keyY, const juce::String& keyC,
                            const std::vector<ShaperPoint>& points);

    /** A random shape as (x, y, curvature) rows in point order. */
    static std::vector<ShaperPoint> randomShape (juce::Random&);

    /** A point's press: a plain press starts dragging it; a right-click or Ctrl-click deletes it
        in add mode 1. */
    void pointPressed (ShaperPathPoint&, const juce::MouseEvent&);
    void pointDoubleClicked (ShaperPathPoint&);

    const std::vector<std::unique_ptr<ShaperPathPoint>>& getCtrlPoints() const noexcept { return ctrlPoints; }
    const std::vector<std::unique_ptr<ShaperPathPoint>>& getCurveHandles() const noexcept { return curveHandles; }
    const juce::DrawablePath& getCurvePath() const noexcept { return curvePath; }
    juce::Rectangle<float> getEditArea() const noexcept { return editArea; }
    ShaperPathPoint* getDraggedPoint() const noexcept { return draggedPoint; }

    juce::String keyX { "s_x" }, keyY { "s_y" }, keyC { "s_c" };
    juce::String unitHead;
    int shaperIndex = 0;
    int addMode = 0;
    juce::ValueTree editorTree;

private:
    void setLimitArea (ShaperPathPoint&);
    void addPoint (int index, juce::Point<float> pos, float curve);
    void renumber();
    juce::Point<float> centreOf (const juce::Component& c) const;
    juce::Point<float> positionAt (juce::Point<float> centre) const;
    void sampleSegment (juce::Path&, juce::Point<float> a, juce::Point<float> b, float k) const;

    juce::Rectangle<float> editArea;
    juce::Rectangle<int> pointSize;
    ShaperPathPoint* draggedPoint = nullptr;
    juce::ComponentDragger dragger;
    juce::DrawablePath curvePath, majorGrid, minorGrid, fineGrid;
    std::vector<std::unique_ptr<ShaperPathPoint>> ctrlPoints, curveHandles;
    float pointRadius = 2.0f, strokeWidth = 1.0f, margin = 0.0f;
    float pixelsPerSample = 1.0f, samplesPerPixel = 1.0f;
    float W = 0.0f, H = 0.0f;
    juce::Random random;
    ModDataHandler& modData;
    juce::CriticalSection treeLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeEditPanel)
};

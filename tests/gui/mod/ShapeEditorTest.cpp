/*
 * Tests the shape editor of a shaper, from the curve arithmetic up to its window. A shape is
 * stored in a tree as x, y and c properties numbered from 1; loadStateFromVt turns them into
 * control points and curve handles, gestures change those, and updateEditorTree writes them back
 * and hands a copy held to range to the shaper. That copy becomes active through
 * takePendingPoints, so the tests call it before reading activePoints. At the test size a point's
 * top-left corner is x * 500, (1 - y) * 312.
 */
#include "gui/GuiFakes.h"
#include "gui/mod/ShapeCurve.h"
#include "gui/mod/ShapeEditPanel.h"
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/Shaper_AdvancedPanel.h"

#include <gtest/gtest.h>

namespace
{
/** A shape editor of shaper 1 over its own tree, laid out at 520 x 332 (r = 10, area 500 x 312). */
struct Editor
{
    // The keys stop where the point number follows, so keyX and 1 give M_F0_s_x1. Assigning the
    // tree shares its data, which lets a test read what the editor writes.
    Editor()
    {
        editor.keyX = "M_F0_s_x";
        editor.keyY = "M_F0_s_y";
        editor.keyC = "M_F0_s_c";
        editor.unitHead = "M_F0_";
        editor.editorTree = tree;
        editor.setSize (520, 332);
    }

    juce::StringArray names() const
    {
        juce::StringArray n;
        // Properties keep the order in which they were first set, so this list shows the order of
        // writing.
        for (int i = 0; i < tree.getNumProperties(); ++i)
            n.add (tree.getPropertyName (i).toString());
        return n;
    }

    // Declared before editor, which is built from it, so it is created first and destroyed last.
    ModDataHandler data;
    juce::ValueTree tree { "editorvt" };
    ShapeEditPanel editor { data };
};
} // namespace

TEST (ShapeCurve, ShapesTheCurvatureAndHoldsIt)
{
    EXPECT_FLOAT_EQ (ShapeCurve::shapedCurvature (0.5f), 0.5f);
    // The values fit 3 * c^2 - 2 * c^3 with the sign of c kept: for 0.25 that is 0.1875 - 0.03125
    // = 0.15625.
    EXPECT_FLOAT_EQ (ShapeCurve::shapedCurvature (0.25f), 0.15625f);
    EXPECT_FLOAT_EQ (ShapeCurve::shapedCurvature (-0.25f), -0.15625f);
    EXPECT_FLOAT_EQ (ShapeCurve::shapedCurvature (1.05f), 1.0f);

    // A curvature this near zero is treated as a straight line, so a quarter of the way gives a
    // quarter of the rise.
    EXPECT_DOUBLE_EQ (ShapeCurve::levelAt (0, 0, 1, 1, 0.0005, 0.25), 0.25);
    const auto bent = ShapeCurve::levelAt (0, 0, 1, 1, 1.05, 0.5);
    EXPECT_TRUE (std::isfinite (bent)) << "a stored |c| of 1.05 is held to 1";
    EXPECT_DOUBLE_EQ (bent, ShapeCurve::levelAt (0, 0, 1, 1, 1.0, 0.5));
    EXPECT_LT (ShapeCurve::levelAt (0, 0, 1, 1, 0.5, 0.5), 0.5) << "k > 0 rises late";
    EXPECT_GT (ShapeCurve::levelAt (0, 0, 1, 1, -0.5, 0.5), 0.5) << "k < 0 rises early";
}

TEST (ShapeTree, InitialShapeAndWriteOrder)
{
    Editor e;
    e.editor.initEditorVt();
    EXPECT_EQ (e.names(), juce::StringArray ({ "M_F0_s_x1", "M_F0_s_y1", "M_F0_s_c1", "M_F0_s_x2", "M_F0_s_y2", "M_F0_s_c2" }));
    EXPECT_EQ ((double) e.tree["M_F0_s_x2"], 0.5);
    EXPECT_EQ ((double) e.tree["M_F0_s_y2"], 1.0);

    e.editor.loadStateFromVt();
    e.editor.updateEditorTree();
    // Setting an existing property would keep its place, so c1 coming first shows that the old
    // properties were removed before the points were written.
    EXPECT_EQ (e.names()[0], "M_F0_s_c1");
    EXPECT_EQ (e.names()[1], "M_F0_s_x1");
    EXPECT_EQ (e.names()[2], "M_F0_s_y1");

    e.data.shapers[0].takePendingPoints();
    const auto& points = e.data.shapers[0].activePoints();
    ASSERT_EQ (points.size(), 2u);
    EXPECT_EQ (points[1], (ShaperPoint { 0.5f, 1.0f, 0.0f }));
}

TEST (ShapeTree, ReadsPointCountsAndDefaults)
{
    Editor e;
    // A point takes three properties and a shape needs two points, so five are too few and the
    // initial shape replaces them.
    for (int k = 0; k < 5; ++k)
        e.tree.setProperty ("junk" + juce::String (k), 0.3, nullptr);
    e.editor.loadStateFromVt();
    EXPECT_EQ (e.editor.getCtrlPoints().size(), 2u) << "five properties are reset first";
    EXPECT_EQ (e.tree.getNumProperties(), 6);

    e.tree.removeAllProperties (nullptr);
    // Seven divided by three gives two points. The count goes by the number of properties, so a
    // and b count although no point uses them.
    for (auto name : { "M_F0_s_x1", "M_F0_s_c1", "M_F0_s_x2", "M_F0_s_c2", "M_F0_s_y2", "a", "b" })
        e.tree.setProperty (name, 0.25, nullptr);
    e.editor.loadStateFromVt();
    ASSERT_EQ (e.editor.getCtrlPoints().size(), 2u) << "seven properties give two points";
    EXPECT_EQ (e.editor.getCtrlPoints()[0]->pos.y, 1.0f) << "a missing y of point 1 reads 1";

    e.tree.removeAllProperties (nullptr);
    // Values are held to range on the hand-over and not on the load: curve 1.05 stays as it is in
    // the handle while the shaper gets 1, and x 1.4 and curve -3 reach the shaper as 1 and -1.
    for (auto [name, v] : { std::pair { "M_F0_s_x1", 0.0 }, std::pair { "M_F0_s_y1", 0.0 }, std::pair { "M_F0_s_c1", 1.05 },
                            std::pair { "M_F0_s_x2", 1.4 }, std::pair { "M_F0_s_y2", 1.0 }, std::pair { "M_F0_s_c2", -3.0 } })
        e.tree.setProperty (name, v, nullptr);
    e.editor.loadStateFromVt();
    EXPECT_FLOAT_EQ (e.editor.getCurveHandles()[0]->curve, 1.05f) << "loaded unchanged";
    e.editor.updateEditorTree();
    e.data.shapers[0].takePendingPoints();
    const auto& handed = e.data.shapers[0].activePoints();
    EXPECT_EQ (handed[0].curve, 1.0f) << "handed over held to -1..1";
    EXPECT_EQ (handed[1].x, 1.0f);
    EXPECT_EQ (handed[1].curve, -1.0f);
}

TEST (ShapeEditor, PlacesPointsAndHandlesAndDrawsTheFreshShape)
{
    Editor e;
    e.editor.loadStateFromVt();
    const auto& points = e.editor.getCtrlPoints();
    const auto& handles = e.editor.getCurveHandles();
    EXPECT_EQ (points[0]->getBounds(), juce::Rectangle<int> (0, 312, 20, 20));
    EXPECT_EQ (points[1]->getBounds(), juce::Rectangle<int> (250, 0, 20, 20));
    // The first segment runs from x 0 to 0.5, so its handle sits at 0.25 * 500 = 125 and, at level
    // 0.5, at 0.5 * 312 = 156. The second runs from 0.5 to the right edge, so its handle sits at
    // 0.75 * 500 = 375.
    EXPECT_EQ (handles[0]->getBounds(), juce::Rectangle<int> (125, 156, 20, 20)) << "half-way up the first segment";
    EXPECT_EQ (handles[1]->getBounds(), juce::Rectangle<int> (375, 156, 20, 20));

    // From the bottom-left up to the middle top, then down to the right edge: the stroke
    // (3.3 wide, square caps) reaches past the point centres by less than its width.
    const auto curve = e.editor.getCurvePath().getPath().getBounds();
    EXPECT_NEAR (curve.getX(), 10.0f, 3.4f);
    EXPECT_NEAR (curve.getRight(), 510.0f, 3.4f);
    EXPECT_NEAR (curve.getY(), 10.0f, 3.4f);
    EXPECT_NEAR (curve.getBottom(), 322.0f, 3.4f);
}

TEST (ShapeEditor, AddsAndDeletesByTheChosenGestureOnly)
{
    Editor e;
    e.editor.loadStateFromVt();
    auto& ed = e.editor;

    ed.mouseDoubleClick (qoguitest::mouseEvent (ed, {}, { 5.0f, 100.0f }));
    EXPECT_EQ (ed.getCtrlPoints().size(), 2u) << "left of the first point";

    // A point's centre lies 10 in from its corner, so the click maps to (385 - 10) / 500 = 0.75.
    ed.mouseDoubleClick (qoguitest::mouseEvent (ed, {}, { 385.0f, 100.0f }));
    ASSERT_EQ (ed.getCtrlPoints().size(), 3u);
    EXPECT_NEAR (ed.getCtrlPoints()[2]->pos.x, 0.75f, 0.01f);
    EXPECT_EQ (ed.getDraggedPoint(), ed.getCtrlPoints()[2].get());

    ed.pointDoubleClicked (*ed.getCtrlPoints()[0]);
    EXPECT_EQ (ed.getCtrlPoints().size(), 3u) << "never the first point";
    ed.pointDoubleClicked (*ed.getCtrlPoints()[2]);
    EXPECT_EQ (ed.getCtrlPoints().size(), 2u);
    EXPECT_EQ (ed.getDraggedPoint(), nullptr) << "cleared with the points it may name";
    ed.pointDoubleClicked (*ed.getCtrlPoints()[1]);
    EXPECT_EQ (ed.getCtrlPoints().size(), 2u) << "two points always remain";

    ed.addMode = 1;
    ed.mouseDoubleClick (qoguitest::mouseEvent (ed, {}, { 385.0f, 100.0f }));
    EXPECT_EQ (ed.getCtrlPoints().size(), 2u);
    ed.mouseDown (qoguitest::mouseEvent (ed, juce::ModifierKeys::ctrlModifier, { 385.0f, 100.0f }));
    EXPECT_EQ (ed.getCtrlPoints().size(), 3u) << "Ctrl-click adds in mode 1, as a right click does";
    ed.mouseUp (qoguitest::mouseEvent (ed));
    ed.mouseDown (qoguitest::mouseEvent (ed, juce::ModifierKeys::rightButtonModifier, { 450.0f, 100.0f }));
    EXPECT_EQ (ed.getCtrlPoints().size(), 4u);
}

TEST (ShapeEditor, HandleDragSetsTheCurvatureFromItsHeight)
{
    Editor e;
    e.editor.loadStateFromVt();
    auto& ed = e.editor;
    auto& handle = *ed.getCurveHandles()[0];

    for (auto [top, expected] : { std::pair { 312, 1.0f }, std::pair { 0, -1.0f }, std::pair { 156, 0.0f } })
    {
        // The segment rises, so the lowest handle position, 312, stands for the latest rise, 1,
        // and the highest for -1. The press and release take the value from where the handle
        // already lies.
        handle.setTopLeftPosition (handle.getX(), top);
        ed.pointPressed (handle, qoguitest::mouseEvent (handle));
        ed.mouseUp (qoguitest::mouseEvent (ed));
        EXPECT_NEAR (handle.curve, expected, 0.01f) << top;
    }
}

TEST (ShapeEditor, RandomShapesComeInThreeFamilies)
{
    // A fixed seed makes the 60 shapes the same on each run, so a failure can be repeated.
    juce::Random rnd (7);
    for (int k = 0; k < 60; ++k)
    {
        const auto shape = ShapeEditPanel::randomShape (rnd);
        ASSERT_GE (shape.size(), 4u);
        ASSERT_LE (shape.size(), 62u);
        EXPECT_EQ (shape[0].x, 0.0f);
        // Equal neighbours are allowed, since an upright step needs two points at one x.
        for (size_t i = 1; i < shape.size(); ++i)
            EXPECT_GE (shape[i].x, shape[i - 1].x);
        for (const auto& p : shape)
        {
            EXPECT_TRUE (p.y >= 0.0f && p.y <= 1.0f);
            EXPECT_TRUE (p.curve >= -1.0f && p.curve <= 1.0f);
        }
    }
}

TEST (ShapePreset, WritesTheShapeWithoutTheHead)
{
    Editor e;
    e.editor.initEditorVt();
    const auto xml = e.editor.getXmlStateForSaveingPreset ("flat");
    EXPECT_EQ (xml->getTagName(), "editorvt");
    juce::StringArray names;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        names.add (xml->getAttributeName (i));
    EXPECT_EQ (names, juce::StringArray ({ "x1", "y1", "c1", "x2", "y2", "c2", "presetname" }));
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "flat");

    e.tree.setProperty ("M_F0_s_c12", 0.5, nullptr);
    EXPECT_TRUE (e.editor.getXmlStateForSaveingPreset ("x")->hasAttribute ("c12"));
}

TEST (ShaperWindow, BindsTheModeAndClosesThroughItsToggle)
{
    qoguitest::ModRack rack;
    auto& main = *rack.open.editor->getMainPanel();
    QoParamAttacher attacher (57, &rack.undo);
    juce::ValueTree unit ("M_F1_");
    rack.modTree.appendChild (unit, nullptr);

    // Unit id 29 is the second shaper, 29 - 28 = 1, which matches the tree head M_F1_ and the
    // index checked below.
    auto window = std::make_unique<Shaper_AdvancedPanel> (29, rack.open.processor.modDataHandler);
    // Ownership moves to the main panel when the window opens. This pointer is good until the
    // close button has removed the window and must not be used after that.
    auto* w = window.get();
    w->prepareParams (unit, attacher);
    EXPECT_TRUE (unit.getChildWithName ("editorvt").isValid()) << "created when missing";
    EXPECT_EQ (w->getShapeEditor().getCtrlPoints().size(), 2u);
    EXPECT_EQ (w->getShapeEditor().shaperIndex, 1);
    EXPECT_EQ ((int) unit["M_F1_w0"], 0);

    main.openEditorWindow (Plugin_MainPanel::shaperWindow, std::move (window));
    EXPECT_EQ (w->getBounds(), main.getAdvPanelArea());
    EXPECT_FALSE (w->getPositionBar().getBounds().isEmpty());
    EXPECT_FALSE (w->getPresetBar().getBounds().isEmpty());

    w->getModeOption().getButton (1).triggerClick();
    qoguitest::runTimersDueWithin (10);
    EXPECT_EQ ((int) unit["M_F1_v0"], 1);
    EXPECT_EQ (w->getShapeEditor().addMode, 1);

    // The undo changes the tree at once, but the window follows by timer, so addMode lags behind
    // until the timers run.
    rack.undo.undo();
    EXPECT_EQ ((int) unit["M_F1_v0"], 0);
    EXPECT_EQ (w->getShapeEditor().addMode, 1) << "followed only through the timer";
    qoguitest::runTimersDueWithin (150);
    EXPECT_EQ (w->getShapeEditor().addMode, 0);
    EXPECT_TRUE (w->getModeOption().getButton (0).getToggleState());
    EXPECT_FALSE (rack.undo.canUndo()) << "following wrote nothing";

    // Marks the window as open without an undo step. Were the property still 0, closing would
    // change nothing and leave nothing to undo.
    unit.setProperty ("M_F1_w0", 1, nullptr);
    rack.undo.beginNewTransaction();
    w->getCloseButton().triggerClick();
    qoguitest::runTimersDueWithin (10);
    EXPECT_EQ (main.getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);
    EXPECT_EQ ((int) unit["M_F1_w0"], 0);
    EXPECT_TRUE (rack.undo.canUndo());
}

TEST (ShaperPosition, FillsTheBarToThePhase)
{
    const juce::Rectangle<float> area (1, 1, 98, 4);
    EXPECT_EQ (ShaperPosPanel::barPath (area, 1.0f).getBounds(), area);
    EXPECT_EQ (ShaperPosPanel::barPath (area, 0.5f).getBounds().getWidth(), 49.0f);
    EXPECT_EQ (ShaperPosPanel::barPath (area, -0.2f).getBounds().getWidth(), 0.0f);
    // NaN fails every ordered comparison, so a plain clamp can let it through; the bar has to come
    // out empty for it as well.
    EXPECT_EQ (ShaperPosPanel::barPath (area, std::nanf ("")).getBounds().getWidth(), 0.0f);

    ModDataHandler data;
    ShaperPosPanel panel (data, 2);
    // The bar's area is the panel less one pixel on each side, so it is 98 wide, and a phase of
    // 0.25 gives 24.5.
    panel.setSize (100, 6);
    data.shapers[2].dispValue = 0.25f;
    panel.timerCallback (ShaperPosPanel::refreshTimer);
    EXPECT_EQ (panel.getBar().getPath().getBounds().getWidth(), 24.5f);
}

TEST (ShapeEditor, DragLimitsKeepPointsBetweenTheirNeighbours)
{
    Editor e;
    e.tree.removeAllProperties (nullptr);
    for (auto [name, v] : { std::pair { "M_F0_s_x1", 0.0 }, std::pair { "M_F0_s_y1", 0.0 }, std::pair { "M_F0_s_c1", 0.0 },
                            std::pair { "M_F0_s_x2", 0.5 }, std::pair { "M_F0_s_y2", 1.0 }, std::pair { "M_F0_s_c2", 0.0 },
                            std::pair { "M_F0_s_x3", 0.75 }, std::pair { "M_F0_s_y3", 0.5 }, std::pair { "M_F0_s_c3", 0.0 } })
        e.tree.setProperty (name, v, nullptr);
    e.editor.loadStateFromVt();
    auto& ed = e.editor;
    const auto& points = ed.getCtrlPoints();

    // The press comes first because it sets the limits for that point; checkBounds then corrects
    // the proposed rectangle in place. The result is returned and not applied to the point, so the
    // cases that follow start from the loaded positions.
    const auto dragTo = [&ed] (ShaperPathPoint& p, juce::Rectangle<int> proposed)
    {
        ed.pointPressed (p, qoguitest::mouseEvent (p));
        p.constrainer.checkBounds (proposed, p.getBounds(), {}, false, false, false, false);
        ed.mouseUp (qoguitest::mouseEvent (ed));
        return proposed;
    };

    EXPECT_EQ (dragTo (*points[0], { 200, 100, 20, 20 }).getX(), 0) << "the first point moves only vertically";
    // The neighbours' centres lie at 10 and 385, so the middle point's centre may range from 11 to
    // 384.
    const auto middle = dragTo (*points[1], { 0, 100, 20, 20 });
    EXPECT_EQ (middle.getX() + 10, 10 + 1) << "one pixel right of the previous point's centre";
    const auto right = dragTo (*points[1], { 500, 100, 20, 20 });
    EXPECT_EQ (right.getX() + 10, points[2]->getX() + 10 - 1) << "one pixel left of the next point's centre";
    const auto last = dragTo (*points[2], { 600, 100, 20, 20 });
    EXPECT_EQ (last.getX() + 10, 510 - 1) << "the last point stops one pixel short of the right edge";
    const auto handle = dragTo (*ed.getCurveHandles()[0], { 300, -50, 20, 20 });
    EXPECT_EQ (handle.getX(), ed.getCurveHandles()[0]->getX()) << "handles move only vertically";
}

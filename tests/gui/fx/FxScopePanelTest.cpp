/*
 * Checks the scope from its sample queue to its rack panel. ScopeRig writes samples into a source
 * queue, has the display drain them into its own queue and build columns, and the TriggeredScope
 * tests then read the columns, the trigger position and the trace. The order write, drain, build
 * matters, since each step works on what the one before it left. The FxScopePanel tests put the
 * panel in a rack instead and read its controls and its tree properties, running the pending
 * timers before they look.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_ScopePanl.h"

#include <gtest/gtest.h>

#include <cmath>

// The triggered scope on a queue of its own, and the SCOPE panel in a real rack of an editor.
namespace
{
using namespace qoguitest;

constexpr int scope = 37;

/** A scope of width × height fed n samples of f(i) through its source queue and drawn once. */
struct ScopeRig
{
    ScopeRig (int width, int height) { display.setSize (width, height); }

    // The index passed to f runs on from call to call through fed, so a signal fed in several
    // blocks has no jump at the seams. A block has to fit the free space of source, or the ASSERT
    // leaves feed before anything is drained.
    void feed (int n, const std::function<float (int)>& f)
    {
        std::vector<float> block ((size_t) n);
        for (int i = 0; i < n; ++i)
            block[(size_t) i] = f (fed++);
        ASSERT_TRUE (source.writeMono (block.data(), n));
        display.drainSource();
        display.buildColumns();
    }

    // Has to stay above display, which is constructed from it: members are initialised in the
    // order of their declaration.
    AudioFifo source { 8192 };
    TriggeredScope display { source };
    int fed = 0;
};

TEST (TriggeredScope, ColumnsAverageFourSamplesAfterAFirstOf32)
{
    ScopeRig rig (300, 100);
    rig.feed (40, [] (int i) { return i < 32 ? 1.0f : 0.5f; });
    const auto& c = rig.display.channels[0];
    // 40 samples give 1 + (40 - 32) / 4 = 3 columns, at 0, 1 and 2, so the next one to write is 3.
    EXPECT_EQ (c.writeIndex, 3);
    EXPECT_FLOAT_EQ (c.average[0], 1.0f);
    EXPECT_FLOAT_EQ (c.average[1], 0.5f);
    EXPECT_FLOAT_EQ (c.maximum[2], 0.5f);
}

TEST (TriggeredScope, ALineOfWidthLessTwoColumnsFlatAtTheMiddleInSilence)
{
    ScopeRig rig (300, 100);
    // 4000 samples give 1 + 3968 / 4 = 993 columns, more than the 298 points expected of the
    // trace.
    rig.feed (4000, [] (int) { return 0.0f; });
    EXPECT_FALSE (rig.display.getTriggerPos().found);

    const auto path = rig.display.tracePath();
    int points = 0;
    for (juce::Path::Iterator it (path); it.next();)
    {
        ++points;
        EXPECT_FLOAT_EQ (it.y1, 49.0f);
    }
    EXPECT_EQ (points, 298);
    EXPECT_EQ (path.getBounds().getWidth(), 297.0f);
}

TEST (TriggeredScope, OnlyARisingEdgeTriggers)
{
    // A square wave of 100 columns: high for 50, low for 50.
    ScopeRig rig (300, 100);
    // A half period of 200 samples is 50 columns of 4. Taking 32 off the index lines the edges up
    // with the column borders, so no column mixes high and low; the first 32 samples divide to 0
    // and are high. The last sample falls in half 3199 / 200 = 15, a low one, so the newest edge
    // in the signal is a fall that the trigger has to pass over.
    rig.feed (32 + 4 * 800, [] (int i) { return ((i - 32) / 200) % 2 == 0 ? 1.0f : -1.0f; });
    const auto p = rig.display.getTriggerPos();
    ASSERT_TRUE (p.found);
    const auto& c = rig.display.channels[0];
    EXPECT_GT (c.maximum[(size_t) p.column], 0.0f);
    EXPECT_LE (c.minimum[(size_t) (p.column - 1)], 0.0f);
    EXPECT_LT (c.average[(size_t) (p.column - 1)], 0.0f) << "the low half before it: a rise, not a fall";
}

TEST (TriggeredScope, ChunksOf512)
{
    // With room for 520 samples in its own queue, 600 ready samples arrive as 512 and a dropped 88.
    AudioFifo source (8192);
    TriggeredScope display (source);
    auto& queue = display.channels[0].queue;
    const std::vector<float> filler ((size_t) (queue.getFreeSpace() - 520), 0.0f);
    queue.writeMono (filler.data(), (int) filler.size());
    const std::vector<float> block (600, 0.25f);
    source.writeMono (block.data(), 600);
    // Called without buildColumns(), so the free space read below shows just what the drain wrote:
    // 520 - 512 = 8.
    display.drainSource();
    EXPECT_EQ (source.getNumReady(), 0);
    EXPECT_EQ (queue.getFreeSpace(), 8);
}

TEST (TriggeredScope, ADisplayWiderThanTheRingReadsInsideIt)
{
    ScopeRig rig (5000, 100);
    // Fed in five blocks because one of 20000 samples would not fit the source queue of 8192.
    // Together they make 1 + 19968 / 4 = 4993 columns of a sine about 157 columns long.
    for (int k = 0; k < 5; ++k)
        rig.feed (4000, [] (int i) { return (float) std::sin (0.01 * i); });
    const auto p = rig.display.getTriggerPos();
    EXPECT_GE (p.column, 0);
    EXPECT_LT (p.column, TriggeredScope::Channel::numColumns);
    EXPECT_FALSE (rig.display.tracePath().isEmpty());
}

//==============================================================================
struct FxScopePanel : ::testing::Test, FxPanelRack<FX_ScopePanl> {};

TEST_F (FxScopePanel, ZoomTextsDefaultsAndNoTrack)
{
    auto& panel = add (scope);
    EXPECT_EQ (panel.zoomBox.getTextFromValue (1.0), "x1");
    EXPECT_EQ (panel.zoomBox.getTextFromValue (2.5), "x2.5");
    // The text is cut after two decimals, not rounded: 3.999 stays below x4.
    EXPECT_EQ (panel.zoomBox.getTextFromValue (3.999), "x3.99");
    EXPECT_FALSE (panel.ctrlSeqTarget.isVisible());

    panel.zoomBox.setValue (2.0);
    // setValue() notifies asynchronously by default, so the display has the new zoom after the
    // pending callbacks have run.
    runTimersDueWithin (20);
    EXPECT_EQ (panel.display.getVerticalZoom(), 2.0f);

    panel.unitTree.removeAllProperties (nullptr);
    panel.initialize();
    const auto& h = panel.head;
    // A missing property also reads as 0 in the loop below, so this count is what shows that the
    // zero defaults were written too.
    EXPECT_EQ (panel.unitTree.getNumProperties(), 5);
    for (auto [suffix, value] : std::initializer_list<std::pair<const char*, double>> { { "0", 0 }, { "a0", 1 }, { "z0", 0 }, { "c0", 0 }, { "d0", 1 } })
        EXPECT_EQ ((double) panel.unitTree[h + suffix], value) << suffix;
}

TEST_F (FxScopePanel, ClickingRWritesTheSourceOnceAndUndoRelightsL)
{
    auto& panel = add (scope);
    runTimersDueWithin (150);
    // Counting starts after the panel has settled, and the new transaction keeps the undo below to
    // the click alone.
    PropertyWrites writes (panel.unitTree, panel.head + "c0");
    undo.beginNewTransaction();
    panel.sourceButton.getButton (1).triggerClick();
    runTimersDueWithin (20);
    // R is already lit, so a second click must not write again.
    panel.sourceButton.getButton (1).triggerClick();
    runTimersDueWithin (20);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 1.0);
    EXPECT_EQ (writes.count, 1);

    undo.undo();
    runTimersDueWithin (20);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.0);
    runTimersDueWithin (200);
    EXPECT_TRUE (panel.sourceButton.getButton (0).getToggleState());
    EXPECT_FALSE (panel.sourceButton.getButton (1).getToggleState());
}

TEST_F (FxScopePanel, PowerHidesTheTraceAndBindingLeavesTheRecord)
{
    auto& data = editor.processor.fxDataHandler;
    // Building and binding the panel must not send its initial control values back into the
    // processor's record.
    EXPECT_TRUE (leavesUnchanged (data.scope, [&] { add (scope); }));
    auto& panel = add (scope);
    runTimersDueWithin (150);
    panel.powerButton.setToggleState (false, juce::sendNotification);
    runTimersDueWithin (20);
    EXPECT_FALSE (panel.display.isVisible());
    EXPECT_FALSE (panel.zoomBox.isEnabled());
    EXPECT_TRUE (panel.background.isVisible());

    panel.setBounds (0, 0, 203, 159);
    for (auto* child : panel.getChildren())
    {
        EXPECT_GE (child->getWidth(), 0);
        EXPECT_GE (child->getHeight(), 0);
    }
    EXPECT_EQ (panel.display.getBounds(), panel.background.getBounds());
    EXPECT_LE (panel.display.getBottom(), panel.sourceButton.getY());
}
} // namespace

/*
 * Tests two equaliser panels from their controls down to the stored properties and the picture
 * they draw. A test adds a panel to the rack through the fixture, which also gives access to the
 * processor's effect records. Control tests move sliders or the pad and then read texts or
 * properties of the unit's tree, whose keys are the panel's head followed by a suffix such as c0.
 * Curve tests go the other way: they publish magnitudes into a record, call the display's refresh
 * callback by hand, and then measure the resulting path or rendered pixels. The refresh has to
 * follow the publishing, because that callback is where the display picks up the new curve.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_3BandEqPnl.h"
#include "gui/fx/FX_TiltEqPnl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

#include <cmath>

// The three-band and tilt EQ panels in a real rack, bound to the rack tree of a processor; their
// displays fed through the records' published response curves.
namespace
{
using namespace qoguitest;

constexpr int eq3Id = 17, tiltEqId = 19;

// Base of the tests below. Both add overloads put a unit into the rack and return its panel, and
// data() reaches the records that the curve tests publish into.
struct FxEqPanels : ::testing::Test, FxRackFixture
{
    FxEqPanels() : FxRackFixture (1100, 300) {}

    // Casting to a reference throws std::bad_cast if the panel found is of another type, so a
    // wrong id cannot pass unnoticed as a null pointer.
    FX_EqPanelBase& add (int fxId)
    {
        content().addModule (fxId, 1);
        return dynamic_cast<FX_EqPanelBase&> (*content().findPanel (fxId));
    }
    // Chosen when the caller names the panel type, as in add<FX_TiltEqPnl> (tiltEqId). The inner
    // call has no template argument, and Panel cannot be deduced from an int, so it resolves to
    // the plain overload and does not recurse.
    template <typename Panel>
    Panel& add (int fxId)
    {
        return dynamic_cast<Panel&> (add (fxId));
    }

    FxDataHandler& data() { return editor.processor.fxDataHandler; }
};

/** The slider showing property suffix of a panel. */
juce::Slider& eqSliderOf (FX_EqPanelBase& panel, const juce::String& suffix)
{
    // The panel's type has to be settled first, because the same suffix means different controls:
    // g0 is a band slider here but the low-pass slider on the tilt panel.
    if (auto* eq = dynamic_cast<FX_3BandEqPnl*> (&panel))
    {
        if (suffix == "i0") return eq->hpSlider;
        if (suffix == "j0") return eq->lpSlider;
        // The position of the suffix's first letter in the string is the slider index, so c0 gives
        // 0 and h0 gives 5. The letter must be one of the six: indexOf returns -1 for others,
        // which the cast turns into a huge index.
        return eq->bandSliders[(size_t) juce::String ("cdefgh").indexOf (suffix.substring (0, 1))];
    }
    // A reference cast again, so a panel that is neither of the two types throws here.
    auto& t = dynamic_cast<FX_TiltEqPnl&> (panel);
    if (suffix == "f0") return t.hpSlider;
    if (suffix == "g0") return t.lpSlider;
    // The same letter lookup with three knobs: c0 gives 0, d0 gives 1 and e0 gives 2.
    return t.knobs[(size_t) juce::String ("cde").indexOf (suffix.substring (0, 1))].valueSlider;
}

/** A curve of n entries, each the linear magnitude of decibels. */
std::vector<double> flatCurve (double decibels, int n = 80)
{
    // Amplitude decibels divide by 20, so 0 dB gives 1.0 and 20 dB gives 10.0. The round brackets
    // select the constructor taking a count and a value.
    return std::vector<double> ((size_t) n, std::pow (10.0, decibels / 20.0));
}

/** The points of a path, in order. */
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    // For move and line elements x1 and y1 are the end point. For a curved element they would be a
    // control point, so this suits paths made of straight segments.
    for (juce::Path::Iterator it (path); it.next();)
        points.push_back ({ it.x1, it.y1 });
    return points;
}

/** The mean row of the pixels near the curve's colour in column x of the display's picture. */
double curveRowAt (juce::Component& display, int x)
{
    // The snapshot renders the component with its children, so the result covers what is painted
    // and not just the stored path.
    const auto image = display.createComponentSnapshot (display.getLocalBounds());
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    double weighted = 0.0, total = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        const auto c = pixels.getPixelColour (x, y);
        // The curve is the only light grey; the grid lines are at most 0x45.
        const auto weight = juce::jmax (0.0, (double) c.getRed() - 0x50);
        // Each row counts at its pixel centre, weighted by its brightness above the threshold.
        // Equal weights in rows 10 and 11 give (10.5 + 11.5) / 2 = 11.0, so an antialiased line is
        // located more finely than one pixel.
        weighted += weight * (y + 0.5);
        total += weight;
    }
    // With no pixel bright enough there is nothing to divide by. The -1 cannot be a real result,
    // since the smallest possible mean is 0.5, and NoCurveUntilTheEngineHasPublishedOne relies on
    // that.
    return total > 0.0 ? weighted / total : -1.0;
}

//==============================================================================
TEST_F (FxEqPanels, ValueTexts)
{
    // The expected band gains follow 20 * value - 10, rounded down to a tenth: 0.503 is 0.06 dB
    // and reads "+0 dB", while 0.4999 is -0.002 dB and reads "-0.1 dB". The tilt text shows the
    // distance from the centre without a sign, |24 * value - 12|, so 0.1 and 0.9 both read "9.6
    // dB". A fresh tilt reads "0dB" without a space, unlike 0.5001.
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
        const char* text;
    };

    // value < 0: the fresh unit's text.
    const Row rows[] {
        { eq3Id, "c0", -1, "111.9 Hz" }, { eq3Id, "d0", -1, "1.1 kHz" },  { eq3Id, "e0", -1, "4.89 kHz" },
        { eq3Id, "f0", -1, "0 dB" },     { eq3Id, "g0", -1, "0 dB" },     { eq3Id, "h0", -1, "0 dB" },
        { eq3Id, "i0", -1, "OFF" },      { eq3Id, "j0", -1, "OFF" },
        { eq3Id, "c0", 1, "500.1 Hz" },  { eq3Id, "d0", 1, "5.5 kHz" },   { eq3Id, "e0", 1, "16 kHz" },
        { eq3Id, "d0", 0.25, "491.9 Hz" }, { eq3Id, "d0", 0.75, "2.45 kHz" }, { eq3Id, "e0", 0.25, "2.71 kHz" },
        { eq3Id, "f0", 0, "-10 dB" },    { eq3Id, "g0", 0.25, "-5 dB" },  { eq3Id, "h0", 0.75, "+5 dB" },
        { eq3Id, "f0", 1, "+10 dB" },    { eq3Id, "g0", 0.503, "+0 dB" }, { eq3Id, "h0", 0.4999, "-0.1 dB" },
        { eq3Id, "i0", 0.25, "40.9Hz" }, { eq3Id, "i0", 0.5, "83.6Hz" },  { eq3Id, "i0", 0.75, "171Hz" },
        { eq3Id, "i0", 1, "350Hz" },     { eq3Id, "j0", 0, "2000Hz" },    { eq3Id, "j0", 0.5, "6480Hz" },
        { eq3Id, "j0", 1, "OFF" },

        { tiltEqId, "c0", -1, "600.5 Hz" },      { tiltEqId, "d0", -1, "0dB" },           { tiltEqId, "e0", -1, "0.64" },
        { tiltEqId, "f0", -1, "OFF" },           { tiltEqId, "g0", -1, "OFF" },
        { tiltEqId, "c0", 0, "30.05 Hz" },       { tiltEqId, "c0", 0.1, "54.69 Hz" },     { tiltEqId, "c0", 0.75, "2684.4 Hz" },
        { tiltEqId, "c0", 1, "12000 Hz" },       { tiltEqId, "d0", 0.5001, "0 dB" },      { tiltEqId, "d0", 0.1, "9.6 dB" },
        { tiltEqId, "d0", 0.9, "9.6 dB" },       { tiltEqId, "d0", 0.25, "6 dB" },        { tiltEqId, "d0", 0.75, "6 dB" },
        { tiltEqId, "d0", 0, "12 dB" },          { tiltEqId, "d0", 1, "12 dB" },          { tiltEqId, "e0", 0, "0.38" },
        { tiltEqId, "e0", 1, "0.9" },            { tiltEqId, "f0", 0.1, "29.5Hz" },       { tiltEqId, "f0", 0.5, "141Hz" },
        { tiltEqId, "f0", 1, "1000Hz" },         { tiltEqId, "g0", 0, "500Hz" },          { tiltEqId, "g0", 0.5, "3240Hz" },
        { tiltEqId, "g0", 1, "OFF" },
    };

    // For each panel the rows for the fresh unit stand before those that set a value. Keep that
    // order, or an earlier setValue could change what a fresh row reads.
    for (const auto& row : rows)
    {
        auto& slider = eqSliderOf (add (row.fxId), row.suffix);
        if (row.value >= 0)
            slider.setValue (row.value);
        EXPECT_EQ (slider.getTextFromValue (slider.getValue()), row.text) << row.fxId << ' ' << row.suffix << ' ' << row.value;
    }
}

TEST_F (FxEqPanels, GainBoxesAndTheTiltKnobDrawFromTheirCentre)
{
    auto& eq = add<FX_3BandEqPnl> (eq3Id);
    // Sliders 0 to 2 belong to suffixes c0 to e0, the frequencies, and 3 to 5 to f0 to h0, the
    // gains. Only the gains rest at the middle of their range, so only they carry the flag.
    for (size_t i = 0; i < eq.bandSliders.size(); ++i)
        EXPECT_EQ (eq.bandSliders[i].getProperties().contains (QoLafProps::biflag), i >= 3) << i;
    EXPECT_FALSE (eq.hpSlider.getProperties().contains (QoLafProps::biflag));

    auto& t = add<FX_TiltEqPnl> (tiltEqId);
    // Knob 1 is d0, the tilt, whose zero lies at 0.5; knob 0 is the centre frequency.
    EXPECT_TRUE (t.knobs[1].valueSlider.getProperties().contains (QoLafProps::biflag));
    EXPECT_FALSE (t.knobs[0].valueSlider.getProperties().contains (QoLafProps::biflag));
}

TEST_F (FxEqPanels, ControlBoundsInTheContent)
{
    struct Row
    {
        int fxId;
        juce::Rectangle<int> content;
        const char* control;
        juce::Rectangle<int> bounds;
    };
    // The display keeps 7 pixels free at either side: 400 - 14 = 386 and 300 - 14 = 286. A content
    // width of 5 would give -9, and the expected width is then 0. Band 4 sits in the second column
    // of the second row, 129 pixels right of band 0 and 43 below it.
    const Row rows[] {
        { eq3Id, { 0, 0, 400, 200 }, "display", { 7, 7, 386, 63 } },
        { eq3Id, { 0, 0, 400, 200 }, "hp caption", { 15, 78, 40, 19 } },
        { eq3Id, { 0, 0, 400, 200 }, "hp", { 64, 78, 91, 19 } },
        { eq3Id, { 0, 0, 400, 200 }, "lp caption", { 245, 78, 40, 19 } },
        { eq3Id, { 0, 0, 400, 200 }, "lp", { 294, 78, 91, 19 } },
        { eq3Id, { 0, 0, 400, 200 }, "caption 0", { 10, 109, 86, 15 } },
        { eq3Id, { 0, 0, 400, 200 }, "box 0", { 10, 125, 86, 25 } },
        { eq3Id, { 0, 0, 400, 200 }, "slots 0", { 96, 109, 36, 41 } },
        { eq3Id, { 0, 0, 400, 200 }, "caption 4", { 139, 152, 86, 15 } },
        { eq3Id, { 0, 0, 400, 200 }, "box 4", { 139, 168, 86, 25 } },
        { eq3Id, { 0, 0, 400, 200 }, "slots 4", { 225, 152, 36, 41 } },
        { eq3Id, { 0, 0, 5, 200 }, "display", { 7, 7, 0, 63 } },
        { tiltEqId, { 0, 0, 300, 200 }, "display", { 7, 7, 286, 75 } },
        { tiltEqId, { 0, 0, 300, 200 }, "hp caption", { 13, 92, 32, 19 } },
        { tiltEqId, { 0, 0, 300, 200 }, "hp", { 53, 92, 77, 19 } },
        { tiltEqId, { 0, 0, 300, 200 }, "lp caption", { 170, 92, 32, 19 } },
        { tiltEqId, { 0, 0, 300, 200 }, "lp", { 210, 92, 77, 19 } },
        { tiltEqId, { 0, 0, 300, 200 }, "caption 0", { 7, 124, 89, 18 } },
        { tiltEqId, { 0, 0, 300, 200 }, "knob 0", { 7, 143, 89, 50 } },
        { tiltEqId, { 0, 0, 300, 200 }, "knob 2", { 203, 143, 89, 50 } },
    };

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        panel.layOutContent (row.content);
        const juce::String name (row.control);
        // "slots 4" gives 4. Names without a trailing number give 0, which is harmless because
        // their branches do not use n.
        const auto n = (size_t) name.getTrailingIntValue();
        juce::Component* control = nullptr;
        // The filter controls are reached through the base class and matched by exact name first;
        // what remains depends on the panel type. The last alternative of each chain takes any
        // other name, so a misspelt one would be compared against a modulation knob or a value
        // knob.
        if (name == "hp") control = &panel.hpSlider;
        else if (name == "lp") control = &panel.lpSlider;
        else if (name == "hp caption") control = &panel.filterLabels[0];
        else if (name == "lp caption") control = &panel.filterLabels[1];
        else if (auto* eq = dynamic_cast<FX_3BandEqPnl*> (&panel))
            control = name == "display" ? static_cast<juce::Component*> (&eq->eqDisp)
                    : name.startsWith ("caption") ? static_cast<juce::Component*> (&eq->bandLabels[n])
                    : name.startsWith ("box") ? static_cast<juce::Component*> (&eq->bandSliders[n])
                                              : static_cast<juce::Component*> (&eq->bandModKnobs[n]);
        else if (auto* t = dynamic_cast<FX_TiltEqPnl*> (&panel))
            control = name == "display" ? static_cast<juce::Component*> (&t->tiltDisp)
                    : name.startsWith ("caption") ? static_cast<juce::Component*> (&t->knobLabels[n])
                                                  : static_cast<juce::Component*> (&t->knobs[n]);
        // Stops the test before the pointer is used below, in case no branch has matched.
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getBounds(), row.bounds) << row.fxId << ' ' << row.control << ' ' << row.content.toString();
    }
}

//==============================================================================
// The curve places 0 dB in the middle; the three-band display spans ±10.9 dB over its height,
// the tilt display ±12.9 dB over 5 % to 95 % of it.
TEST_F (FxEqPanels, TheCurveStandsAtTheLevelOfEachPublishedMagnitude)
{
    // heightShare counts downwards from the top. For the three-band display it is 0.5 - dB / 21.8,
    // so 10 dB gives 0.5 - 0.4587 = 0.0413. For the tilt display it is 0.5 - 0.9 * dB / 25.8, so
    // 6.45 dB gives 0.5 - 0.225 = 0.275.
    struct Row
    {
        int fxId;
        double decibels;
        double heightShare;
    };
    const Row rows[] {
        { eq3Id, 0.0, 0.5 },   { eq3Id, 10.0, 0.0413 }, { eq3Id, 10.9, 0.0 },  { eq3Id, -10.9, 1.0 },
        { eq3Id, -5.45, 0.75 }, { tiltEqId, 0.0, 0.5 },          { tiltEqId, 12.9, 0.05 },      { tiltEqId, -12.9, 0.95 },
        { tiltEqId, 6.45, 0.275 },
    };

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        panel.layOutContent ({ 0, 0, 400, 400 });
        auto& display = panel.getDisplay();
        // The cast on one branch gives the conditional a common type, the base class, to which the
        // other record converts. Without it the two unrelated record types would not compile
        // together.
        auto& curve = row.fxId == eq3Id ? static_cast<FxResponseCurve&> (data().threeBandEq) : data().tiltEq;
        const auto magnitudes = flatCurve (row.decibels);
        curve.publishCurve (magnitudes.data(), (int) magnitudes.size());
        // Calling the callback directly makes the refresh happen now, with no waiting for a real
        // timer.
        display.timerCallback (FxEqCurveDisplay::refreshTimer);

        // The curve's coordinates are scaled to an area two pixels smaller than the component in
        // both directions.
        const auto h = (double) (display.getHeight() - 2), w = (double) (display.getWidth() - 2);
        const auto points = pointsOf (display.getCurveLine());
        // Must be an ASSERT, since the indexing below, including points[79], relies on the count:
        // 80 entries give 81 points.
        ASSERT_EQ (points.size(), magnitudes.size() + 1) << "one point per entry and one beyond the last";
        for (size_t i = 0; i < magnitudes.size(); ++i)
        {
            EXPECT_NEAR (points[i].y, row.heightShare * h, 2.0e-3 * h) << row.fxId << ' ' << row.decibels << ' ' << i;
            // Neighbouring entries stand 1.3 % of the width apart, so entry 79 lands at 79 * 0.013
            // = 1.027 widths.
            EXPECT_NEAR (points[i].x, 0.013 * w * (double) i, 1.0e-3 * w) << i;
        }
        // The extra point continues the last level for another tenth of the width, so the line
        // does not end inside the visible area.
        EXPECT_NEAR (points.back().x, points[points.size() - 2].x + 0.1 * w, 1.0e-3);
        EXPECT_EQ (points.back().y, points[points.size() - 2].y);
        EXPECT_NEAR (points[79].x, 1.027 * w, 1.0e-3 * w) << "the highest entry lies just beyond the right edge";
    }
}

TEST_F (FxEqPanels, TheCurveIsDrawnWhereTheDecibelsPutIt)
{
    // Rendered: the light curve's pixels centre on its row, in a column away from the grid lines.
    struct Row
    {
        double decibels;
        double heightShare;
    };
    auto& panel = add<FX_3BandEqPnl> (eq3Id);
    panel.layOutContent ({ 0, 0, 400, 400 });
    auto& display = panel.eqDisp;
    const auto h = (double) (display.getHeight() - 2);
    // -6 dB lies 6 / 21.8 = 0.275 of the height below the middle, at a share of about 0.775.
    for (const auto& row : { Row { 0.0, 0.5 }, Row { 10.0, 0.0413 }, Row { -6.0, 0.5 + 6.0 / 21.8 } })
    {
        const auto magnitudes = flatCurve (row.decibels);
        data().threeBandEq.publishCurve (magnitudes.data(), (int) magnitudes.size());
        display.timerCallback (FxEqCurveDisplay::refreshTimer);
        // The tolerance is one pixel row, against the finer one used for the path points, because
        // this measures painted pixels.
        EXPECT_NEAR (curveRowAt (display, (int) (0.28 * display.getWidth())), row.heightShare * h, 1.0) << row.decibels;
    }
}

TEST_F (FxEqPanels, NoCurveUntilTheEngineHasPublishedOne)
{
    for (int fxId : { eq3Id, tiltEqId })
    {
        auto& panel = add (fxId);
        panel.layOutContent ({ 0, 0, 400, 300 });
        auto& display = panel.getDisplay();
        auto& curve = fxId == eq3Id ? static_cast<FxResponseCurve&> (data().threeBandEq) : data().tiltEq;
        // Raising the flag by hand makes the refresh see a change while the record holds no
        // entries, so an empty record has to be handled apart from an unchanged one.
        curve.dispChanged = true; // flagged, but nothing in it yet
        display.timerCallback (FxEqCurveDisplay::refreshTimer);
        EXPECT_TRUE (display.getCurveLine().isEmpty()) << fxId;
        EXPECT_TRUE (display.getCurveShape().getPath().isEmpty()) << fxId;
        EXPECT_LT (curveRowAt (display, display.getWidth() / 3), 0.0) << fxId << " no light pixel at all";

        const double one = 1.0;
        // One entry yields its own point plus the one beyond the last.
        curve.publishCurve (&one, 1);
        display.timerCallback (FxEqCurveDisplay::refreshTimer);
        EXPECT_EQ (pointsOf (display.getCurveLine()).size(), 2u) << fxId << " a single entry draws a short level line";

        // Neither zero nor a negative magnitude has a usable logarithm, so both are drawn at a
        // floor of -100 dB. On the three-band display that is 0.5 + 100 / 21.8, about 5.1 heights
        // down. getY is the top edge of the bounds, so the check covers both entries.
        const double silent[] { 0.0, -1.0 };
        curve.publishCurve (silent, 2);
        display.timerCallback (FxEqCurveDisplay::refreshTimer);
        EXPECT_GT (display.getCurveLine().getBounds().getY(), (float) display.getHeight()) << fxId << " −100 dB lies far below";
    }
}

TEST_F (FxEqPanels, PowerHidesTheDisplayAndDisablingHidesOnlyTheCurve)
{
    for (int fxId : { eq3Id, tiltEqId })
    {
        auto& panel = add (fxId);
        runTimersDueWithin (150);
        auto& display = panel.getDisplay();
        EXPECT_TRUE (display.isVisible());
        EXPECT_TRUE (panel.hpSlider.isEnabled());

        // The button notifies its listeners within this call, so the checks can follow without
        // delivering messages first.
        panel.powerButton.setToggleState (false, juce::sendNotification);
        EXPECT_FALSE (display.isVisible()) << fxId;
        EXPECT_FALSE (panel.hpSlider.isEnabled());
        EXPECT_FALSE (panel.filterLabels[1].isEnabled());
        // A display that is switched off must also stop refreshing, not merely be invisible.
        EXPECT_FALSE (display.isTimerRunning (FxEqCurveDisplay::refreshTimer));
        EXPECT_TRUE (panel.powerButton.isEnabled()) << "the side strip stays usable";
        panel.powerButton.setToggleState (true, juce::sendNotification);
        EXPECT_TRUE (display.isVisible());

        // Disabled directly here, with the power left on, to separate this state from the one
        // above: the display itself stays and only its curve shape goes.
        display.setEnabled (false);
        EXPECT_FALSE (display.getCurveShape().isVisible());
        EXPECT_TRUE (display.getChildComponent (0)->isVisible()) << "the background stays";
        display.setEnabled (true);
        EXPECT_TRUE (display.getCurveShape().isVisible());
    }
}

//==============================================================================
TEST_F (FxEqPanels, APressOnTheTiltPadSetsCenterAndTiltUndoably)
{
    auto& panel = add<FX_TiltEqPnl> (tiltEqId);
    runTimersDueWithin (150);
    panel.layOutContent ({ 0, 0, 300, 400 });
    auto& pad = panel.tiltDisp;
    // Separates the press from whatever adding the panel put into the undo history, so that the
    // single undo below takes back the press alone.
    undo.beginNewTransaction();

    // Rows count downwards while tilt grows upwards, so a point a quarter from the left and a
    // quarter from the top means c0 = 0.25 and d0 = 1 - 0.25 = 0.75.
    const juce::Point<float> at (0.25f * (float) pad.getWidth(), 0.25f * (float) pad.getHeight());
    pad.mouseDown (mouseEvent (pad, {}, at, at));
    deliverPendingMessages();
    EXPECT_NEAR ((double) panel.unitTree[panel.head + "c0"], 0.25, 0.01);
    EXPECT_NEAR ((double) panel.unitTree[panel.head + "d0"], 0.75, 0.01);

    // One undo has to restore both properties, so the two writes of a press must share a
    // transaction.
    undo.undo();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.5);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "d0"], 0.5);

    // The pointer may leave the pad during a drag. Values are held to 0 to 1, so a position beyond
    // the top left corner gives exactly c0 = 0 and d0 = 1.
    pad.mouseDrag (mouseEvent (pad, {}, { -50.0f, -50.0f }, at));
    deliverPendingMessages();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.0);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "d0"], 1.0);

    // A pad of no size changes nothing.
    pad.setSize (0, 0);
    // Position divided by a size of zero has no meaningful result, so c0 must keep the 0.0 that
    // the drag left behind.
    pad.mouseDown (mouseEvent (pad, {}, { 3.0f, 3.0f }, { 3.0f, 3.0f }));
    deliverPendingMessages();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.0);
}

TEST_F (FxEqPanels, TheTiltMarkerStandsAtCenterAndTiltAndStaysInsideThePad)
{
    auto& panel = add<FX_TiltEqPnl> (tiltEqId);
    runTimersDueWithin (150);
    panel.layOutContent ({ 0, 0, 300, 400 });
    auto& pad = panel.tiltDisp;
    const auto w = (float) pad.getWidth(), h = (float) pad.getHeight();

    // Called by hand after the layout, and again after the sliders change, so that the marker is
    // up to date when it is measured.
    pad.drawPosCircle();
    EXPECT_EQ (pad.getPosCircleArea().getCentre(), juce::Point<float> (w / 2.0f, h / 2.0f));

    // Centre 0 with tilt 1 is the top left corner, where a marker drawn around its true position
    // would be cut off.
    panel.knobs[0].valueSlider.setValue (0.0);
    panel.knobs[1].valueSlider.setValue (1.0);
    pad.drawPosCircle();
    EXPECT_EQ (pad.getPosCircleArea().getCentre(), juce::Point<float> (0.0f, 0.0f)) << "the hover zone reaches beyond";
    // The ring is stroked around the marker moved inside: only half its line reaches beyond.
    const auto drawn = pad.getMarkerShape().getPath().getBounds();
    const auto halfLine = 0.5f * pad.getLineThickness();
    EXPECT_NEAR (drawn.getX(), -halfLine, 0.1f);
    EXPECT_NEAR (drawn.getY(), -halfLine, 0.1f);
    // The marker's diameter is 15 % of the pad's height, and the stroke adds half a line on either
    // side. A pad 100 high with a line of 2 would give 15 + 2 = 17.
    EXPECT_NEAR (drawn.getWidth(), 0.15f * h + 2.0f * halfLine, 0.1f) << "the whole marker, moved inside";
}

//==============================================================================
TEST_F (FxEqPanels, InitializeWritesEveryDefaultAsADoubleWithoutUndo)
{
    struct Expected
    {
        int fxId;
        // The number of property changes heard during initialize(). 35 fits five single properties
        // plus six letters with five properties each; 20 fits five plus three letters with five
        // each.
        int writes;
        std::vector<std::pair<const char*, double>> values;
    };
    const Expected table[] {
        { eq3Id, 35, { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 }, { "i0", 0.0 }, { "j0", 1.0 }, { "c0", 0.5 }, { "h0", 0.5 }, { "h4", 0.0 } } },
        { tiltEqId, 20, { { "f0", 0.0 }, { "g0", 1.0 }, { "c0", 0.5 }, { "d0", 0.5 }, { "e0", 0.5 }, { "e3", 0.0 } } },
    };

    for (const auto& row : table)
    {
        // A ValueTree reports a property change only when the value differs. A default written
        // over an equal value would go unheard and make the count too low.
        auto& panel = add (row.fxId);
        // Every property away from its default, so that each write is heard.
        for (int i = 0; i < panel.unitTree.getNumProperties(); ++i)
            panel.unitTree.setProperty (panel.unitTree.getPropertyName (i), "away", nullptr);
        // Starts an empty transaction, so the action count below covers initialize() alone.
        undo.beginNewTransaction();

        int writes = 0;
        // Adds up the changes in the caller's variable through a reference, so the total can be
        // read from writes afterwards.
        struct Counter : juce::ValueTree::Listener
        {
            explicit Counter (int& n) : count (n) {}
            void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++count; }
            int& count;
        } counter (writes);
        panel.unitTree.addListener (&counter);
        panel.initialize();
        // The tree holds a plain pointer to the listener, so it must be detached before counter
        // goes out of scope at the end of this pass.
        panel.unitTree.removeListener (&counter);

        EXPECT_EQ (writes, row.writes) << row.fxId;
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0) << row.fxId << " no undo step";
        // This also proves that nothing was left out: a property that initialize() had skipped
        // would still hold the string "away" and not be a double.
        for (int i = 0; i < panel.unitTree.getNumProperties(); ++i)
            EXPECT_TRUE (panel.unitTree.getProperty (panel.unitTree.getPropertyName (i)).isDouble())
                << row.fxId << ' ' << panel.unitTree.getPropertyName (i).toString();
        for (const auto& [suffix, value] : row.values)
            EXPECT_EQ ((double) panel.unitTree[panel.head + suffix], value) << row.fxId << ' ' << suffix;
    }
}

TEST_F (FxEqPanels, BindingAFreshUnitLeavesTheRecordsAsTheyStarted)
{
    add (eq3Id);
    add (tiltEqId);
    runTimersDueWithin (150);

    // Compares value, both modulation sources with their depths, and the modulated flag. Exact
    // float equality is intended, since a default has to arrive unchanged and not merely close.
    const auto sameParam = [] (const MyParam<float>& a, const MyParam<float>& b)
    { return a.value == b.value && a.modSrcA == b.modSrcA && a.modDepthA == b.modDepthA && a.modSrcB == b.modSrcB
             && a.modDepthB == b.modDepthB && a.isModulated == b.isModulated; };

    // A default-constructed record is the reference, so the test follows along if the defaults in
    // the record change. Binding has to write the same values back, or adding a panel would alter
    // the sound settings.
    const ThreeBandEqData freshEq;
    const auto& eq = data().threeBandEq;
    EXPECT_EQ (eq.ctrlSeqTrack, freshEq.ctrlSeqTrack);
    EXPECT_EQ (eq.power, freshEq.power);
    EXPECT_EQ (eq.hpCutoff, freshEq.hpCutoff);
    EXPECT_EQ (eq.lpCutoff, freshEq.lpCutoff);
    // Pointers to members let one loop compare the same field in both records; a new modulated
    // parameter needs an entry here to be covered.
    for (auto field : { &ThreeBandEqData::freq1, &ThreeBandEqData::freq2, &ThreeBandEqData::freq3, &ThreeBandEqData::gain1,
                        &ThreeBandEqData::gain2, &ThreeBandEqData::gain3 })
        EXPECT_TRUE (sameParam (eq.*field, freshEq.*field));

    const TiltEqData freshTilt;
    const auto& t = data().tiltEq;
    EXPECT_EQ (t.ctrlSeqTrack, freshTilt.ctrlSeqTrack);
    EXPECT_EQ (t.power, freshTilt.power);
    EXPECT_EQ (t.hpCutoff, freshTilt.hpCutoff);
    EXPECT_EQ (t.lpCutoff, freshTilt.lpCutoff);
    for (auto field : { &TiltEqData::center, &TiltEqData::tilt, &TiltEqData::q })
        EXPECT_TRUE (sameParam (t.*field, freshTilt.*field));
}

TEST_F (FxEqPanels, PresetsKeepTheModulationSlots)
{
    struct Row
    {
        int fxId;
        const char* value;
        const char* slot;
    };
    // In each row the value and the slot share a letter, so the two are told apart by the digit
    // alone.
    for (const auto& row : { Row { eq3Id, "h0", "h3" }, Row { tiltEqId, "e0", "e3" } })
    {
        auto& panel = add (row.fxId);
        // A slot value that differs from both its default 0 and the preset's 0, so any overwriting
        // shows.
        panel.unitTree.setProperty (panel.head + row.slot, 0.4, nullptr);
        juce::ValueTree preset ("Preset");
        // Preset keys are bare suffixes without the panel's head, and the values are strings, so
        // loading has to add the head and convert "0.9" to a number.
        preset.setProperty (row.value, "0.9", nullptr);
        preset.setProperty (row.slot, "0", nullptr);
        panel.loadUnitStateFromVt (preset);
        EXPECT_EQ ((double) panel.unitTree[panel.head + row.value], 0.9) << row.fxId;
        // The preset does contain the slot, so this shows that loading passes over it, not that it
        // was absent.
        EXPECT_EQ ((double) panel.unitTree[panel.head + row.slot], 0.4) << row.fxId;
    }
}
} // namespace

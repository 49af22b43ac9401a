#include "gui/GuiFakes.h"
#include "gui/widgets/FxFilterDispPanel.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
using Coefs = std::array<float, 6>;

/** An unnormalised peaking section (RBJ cookbook) at 44100 Hz. */
Coefs peaking (double hz, double q, double db)
{
    // A is the square root of the linear gain, hence the division by 40: the response at hz is A
    // squared. For 9 dB, A is about 1.679 and the peak about 2.818.
    const double A = std::pow (10.0, db / 40.0), w = 2.0 * juce::MathConstants<double>::pi * hz / 44100.0;
    const double alpha = std::sin (w) / (2.0 * q), c = std::cos (w);
    return { (float) (1 + alpha * A), (float) (-2 * c), (float) (1 - alpha * A), (float) (1 + alpha / A), (float) (-2 * c),
             (float) (1 - alpha / A) };
}

// Evaluates the section on the unit circle. Elements 0 to 2 are the numerator and 3 to 5 the
// denominator; as it is a ratio, coefficients that are not divided by a0 give the same result.
double magnitude (const Coefs& k, double hz)
{
    // The negative angle makes this the one-sample delay, so the coefficients multiply its powers
    // 0, 1 and 2.
    const auto z = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * hz / 44100.0);
    return std::abs (((double) k[0] + (double) k[1] * z + (double) k[2] * z * z) / ((double) k[3] + (double) k[4] * z + (double) k[5] * z * z));
}

/** The curve's height for a magnitude: −24..+18.4 dB over the display, 0 dB at 1 − 0.9 s. */
double expectedY (double mag, double innerHeight, double scale)
{
    // The lower limit also catches a magnitude of 0, whose logarithm is minus infinity.
    const double level = juce::jmax (-24.0, 20.0 * std::log10 (juce::jmin (mag, 23.9)));
    // At 0 dB this is 24 * 1.8 / 48 + 0.1 = 1.0, so with an inner height of 100 and a scale of
    // 0.58332 the line lies at 100 * 0.41668 * 1.2, about 50.0. The floor of -24 dB gives 0.1, and
    // the cap of 1.69 is reached at 18.4 dB.
    const double n = juce::jmin ((level + 24.0) * 1.8 / 48.0 + 0.1, 1.69);
    return innerHeight * (1.0 - scale * n) * 1.2;
}

// Keeps the start and line points in drawing order, so an index into the result is the index of
// the curve point. Closing and curved elements are skipped.
std::vector<juce::Point<float>> points (const juce::Path& path)
{
    std::vector<juce::Point<float>> result;
    for (juce::Path::Iterator i (path); i.next();)
        if (i.elementType == juce::Path::Iterator::startNewSubPath || i.elementType == juce::Path::Iterator::lineTo)
            result.push_back ({ i.x1, i.y1 });
    return result;
}

void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 1e-4f);
    EXPECT_NEAR (actual.getY(), expected.getY(), 1e-4f);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 1e-4f);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 1e-4f);
}

/** A unit panel with its knobs in a row from the cutoff knob. */
struct KnobRowPanel : juce::Component, QoFilterDispContext
{
    KnobRowPanel()
    {
        for (auto& k : knobs)
        {
            k.setRange (0.0, 1.0);
            k.setValue (0.5, juce::dontSendNotification);
            // All three knobs share one counter. It is attached after the silent initial value, so
            // it starts at 0.
            k.onValueChange = [this] { ++notifications; };
        }
    }

    // An offset outside 0 to 2 gives a null pointer, the panel's way of saying there is no such
    // knob.
    juce::Slider* getKnobAfterCutoff (int offset) override { return offset >= 0 && offset < 3 ? &knobs[(size_t) offset] : nullptr; }
    int getFilterModeIndex() const override { return mode; }

    std::array<juce::Slider, 3> knobs;
    int mode = 0, notifications = 0;
};

struct FilterDisplay : ::testing::Test
{
    // Runs one copy step and then one draw step, in that order, so that the curve shows the data
    // just set without waiting for real timers.
    void poll (FxFilterDispPanel& display)
    {
        display.timerCallback (FxFilterDispPanel::copyTimer);
        display.timerCallback (FxFilterDispPanel::drawTimer);
    }

    // The displays are locals of the test bodies, so they are destroyed before the data they were
    // constructed with.
    FxDataHandler data;
};
} // namespace

TEST_F (FilterDisplay, CurveFollowsTheAnalyticMagnitudeOfThePublishedCoefficients)
{
    FxFilterDispPanel display (0, data);
    // The curve area is one pixel smaller on each side: 192 by 102 leaves the 190 by 100 used in
    // the expectations below.
    display.setBounds (0, 0, 192, 102);
    EXPECT_TRUE (display.getCurveLine().isEmpty()); // nothing published yet

    const auto coefs = peaking (1000.0, 1.0, 9.0);
    data.biquad.dispCoefs = coefs;
    data.biquad.dispChanged = true;
    poll (display);

    const auto drawn = points (display.getCurveLine());
    ASSERT_EQ (drawn.size(), (size_t) FxFilterDispPanel::numPoints);
    for (int k : { 0, 30, 47, 52, 70, 95 })
    {
        // The points are spaced evenly in log frequency, from 20 Hz at index 0 to 20 *
        // exp(7.003065), about 22000 Hz, at index 95.
        const double hz = 20.0 * std::exp (7.003065 * k / 95.0);
        EXPECT_NEAR (drawn[(size_t) k].x, 190.0 * k / 95.0, 1e-3) << k;
        EXPECT_NEAR (drawn[(size_t) k].y, expectedY (magnitude (coefs, hz), 100.0, 0.58332), 0.05) << hz;
    }
    // The peak is drawn highest near 1 kHz.
    const auto top = std::min_element (drawn.begin(), drawn.end(), [] (auto a, auto b) { return a.y < b.y; });
    // Index 53, at about 995 Hz, is nearest to the peak. Its neighbours lie at about 924 and 1071
    // Hz, so the tolerance of 80 allows a miss of one point.
    EXPECT_NEAR (20.0 * std::exp (7.003065 * (top - drawn.begin()) / 95.0), 1000.0, 80.0);
    EXPECT_FALSE (display.getCurve().getPath().isEmpty());
    EXPECT_EQ (display.getCurve().getFill().colour, juce::Colour (0xffeeeeee));
}

// Constant responses must give a horizontal line. Flat ones lie at about 50 for type 0 and at 30
// for type 2, which uses the scale 0.75. The -30 dB case is held at the -24 dB floor and lies at
// about 113.
TEST_F (FilterDisplay, FlatAndFloorResponsesLieAtTheirHeights)
{
    struct Case { int unitType; Coefs coefs; double y; };
    for (const auto& c : { Case { 0, { 1, 0, 0, 1, 0, 0 }, 100.0 * (1.0 - 0.58332) * 1.2 },
                           Case { 2, { 1, 0, 0, 1, 0, 0 }, 100.0 * (1.0 - 0.75) * 1.2 },
                           Case { 1, { 0.0316228f, 0, 0, 1, 0, 0 }, 100.0 * (1.0 - 0.58332 * 0.1) * 1.2 } }) // −30 dB
    {
        FxFilterDispPanel display (c.unitType, data);
        display.setBounds (0, 0, 102, 102);
        // All three records have the same type, so the conditional yields a reference into data,
        // and the assignment below changes the handler's own array.
        auto& record = c.unitType == 0 ? data.biquad.dispCoefs : c.unitType == 1 ? data.ladder.dispCoefs : data.filterDl.dispCoefs;
        record = c.coefs;
        data.biquad.dispChanged = data.ladder.dispChanged = data.filterDl.dispChanged = true;
        poll (display);
        const auto bounds = display.getCurveLine().getBounds();
        EXPECT_NEAR (bounds.getY(), c.y, 1e-3) << c.unitType;
        EXPECT_NEAR (bounds.getHeight(), 0.0f, 1e-3) << c.unitType;
        // Only the filter delay, type 2, has no centre line.
        EXPECT_EQ (display.getCentreLine().getPath().isEmpty(), c.unitType == 2);
    }
}

TEST_F (FilterDisplay, NonFiniteResponsesAreLeftOutOfTheCurve)
{
    FxFilterDispPanel display (2, data);
    display.setBounds (0, 0, 192, 102);

    // The filter delay's record starts with all six zero: a0 of 0 has no response.
    ASSERT_TRUE (data.filterDl.dispChanged.load());
    poll (display);
    EXPECT_TRUE (display.getCurveLine().isEmpty());
    EXPECT_TRUE (display.getCurve().getPath().isEmpty());

    // Coefficients that overflow once normalised give no finite point either.
    data.filterDl.dispCoefs = { 1.0e30f, 1.0e30f, 0.0f, 1.0e-20f, 0.0f, 0.0f };
    // 1e30 / 1e-20 is 1e50, far beyond the largest float of about 3.4e38.
    poll (display);
    for (const auto p : points (display.getCurveLine()))
        EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
    EXPECT_TRUE (display.getCurveLine().isEmpty());

    // A usable set afterwards draws the whole curve again.
    data.filterDl.dispCoefs = { 1, 0, 0, 1, 0, 0 };
    poll (display);
    EXPECT_EQ (points (display.getCurveLine()).size(), (size_t) FxFilterDispPanel::numPoints);
}

TEST_F (FilterDisplay, HandleStandsAtTheControlValues)
{
    FxFilterDispPanel display (0, data);
    display.setBounds (0, 0, 200, 100);
    EXPECT_FLOAT_EQ (display.getStrokeThickness(), 2.0f);

    data.biquad.cutoff.value = 0.25f;
    data.biquad.q.value = 0.8f;
    data.biquad.gain.value = 0.3f;
    display.drawPosCircle();
    // The centre is at 0.25 * 200 = 50 and (1 - 0.8) * 100 = 20; half of the 15 pixel size is
    // taken off each.
    expectRect (display.getHandleRect(), { 42.5f, 12.5f, 15.0f, 15.0f });

    data.biquad.filterType = 5; // "BELL": the height follows the gain
    display.drawPosCircle();
    EXPECT_NEAR (display.getHandleRect().getCentreY(), 70.0f, 1e-4f);

    data.biquad.cutoff.value = 1.0f; // kept inside the display
    data.biquad.gain.value = 1.0f;
    display.drawPosCircle();
    // The centre would be at (200, 0). The whole rectangle is moved inside, so its left edge stops
    // at 200 - 15 = 185 and its top at 0.
    expectRect (display.getHandleRect(), { 185.0f, 0.0f, 15.0f, 15.0f });
    EXPECT_EQ (display.getHandle().getFill().colour, FxFilterDispPanel::handleColour);

    display.setBounds (0, 0, 200, 30);
    EXPECT_FLOAT_EQ (display.getStrokeThickness(), 1.0f);
}

// A position maps to x / width for the cutoff and 1 - y / height for the second value, both
// limited to 0..1. In mode 5 the height goes to the gain knob instead: y = 75 gives 0.25, and the
// q knob keeps its 0.5.
TEST_F (FilterDisplay, DragWritesTheUnitPanelsKnobs)
{
    KnobRowPanel panel;
    FxFilterDispPanel display (0, data);
    panel.addAndMakeVisible (display);
    display.setBounds (0, 0, 200, 100);

    struct Case { juce::Point<float> at; int mode; double cutoff, q, gain; };
    for (const auto& c : { Case { { 0.0f, 0.0f }, 0, 0.0, 1.0, 0.5 }, Case { { 500.0f, 300.0f }, 0, 1.0, 0.0, 0.5 },
                           Case { { 50.0f, -20.0f }, 0, 0.25, 1.0, 0.5 }, Case { { 100.0f, 75.0f }, 5, 0.5, 0.5, 0.25 } })
    {
        // The silent reset keeps a value left by the previous case from passing for a result, and
        // leaves untouched knobs recognisable at 0.5.
        for (auto& k : panel.knobs)
            k.setValue (0.5, juce::dontSendNotification);
        panel.mode = c.mode;
        panel.notifications = 0;
        display.mouseDrag (qoguitest::mouseEvent (display, juce::ModifierKeys::leftButtonModifier, c.at, { 10.0f, 10.0f }));
        // The drag leaves its knob writes to the display's pending update, so that is run first
        // and the remaining messages after it.
        display.handleUpdateNowIfNeeded();
        qoguitest::deliverPendingMessages();
        EXPECT_DOUBLE_EQ (panel.knobs[0].getValue(), c.cutoff) << c.at.toString();
        EXPECT_DOUBLE_EQ (panel.knobs[1].getValue(), c.q) << c.at.toString();
        EXPECT_DOUBLE_EQ (panel.knobs[2].getValue(), c.gain) << c.at.toString();
        EXPECT_GT (panel.notifications, 0) << c.at.toString();
    }
}

TEST_F (FilterDisplay, SwitchedOffUnitHidesCurveAndHandleAndStopsPolling)
{
    KnobRowPanel panel;
    FxFilterDispPanel display (1, data);
    panel.addAndMakeVisible (display);
    display.setBounds (0, 0, 200, 100);
    // The panel is not on screen, so the timer is started by hand to give the disabling something
    // to stop.
    display.startTimer (FxFilterDispPanel::copyTimer, FxFilterDispPanel::pollMs);

    // Only the parent is switched; the display has to react to the enablement it inherits.
    panel.setEnabled (false);
    EXPECT_FALSE (display.getCurve().isVisible());
    EXPECT_FALSE (display.getHandle().isVisible());
    EXPECT_TRUE (display.getCentreLine().isVisible());
    EXPECT_FALSE (display.isTimerRunning (FxFilterDispPanel::copyTimer));

    panel.setEnabled (true);
    EXPECT_TRUE (display.getCurve().isVisible());
    display.timerCallback (FxFilterDispPanel::runCheckTimer); // not on screen: stays idle
    EXPECT_FALSE (display.isTimerRunning (FxFilterDispPanel::drawTimer));
}

TEST_F (FilterDisplay, HandleIsARingThatFillsUnderThePointer)
{
    FxFilterDispPanel display (1, data);
    display.setBounds (0, 0, 200, 100);
    data.ladder.cutoff.value = 0.5f;
    data.ladder.resonance.value = 0.5f;
    // The handle is placed only when drawn, so this has to come before its rectangle is read.
    display.drawPosCircle();
    const auto centre = display.getHandleRect().getCentre();
    EXPECT_FALSE (display.getHandle().getPath().contains (centre)); // a ring

    display.mouseMove (qoguitest::mouseEvent (display, {}, centre, centre));
    EXPECT_TRUE (display.getHandle().getPath().contains (centre)); // a disc
    // (5, 5) lies well outside the handle, whose centre is at (100, 50).
    display.mouseExit (qoguitest::mouseEvent (display, {}, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
    EXPECT_FALSE (display.getHandle().getPath().contains (centre));
}

TEST_F (FilterDisplay, DragEventsBetweenTwoMessageTurnsWriteTheKnobsOnce)
{
    KnobRowPanel panel;
    FxFilterDispPanel display (2, data);
    panel.addAndMakeVisible (display);
    display.setBounds (0, 0, 200, 100);

    int writes = 0;
    // Replaces the panel's own counter on this knob, so only cutoff writes are counted.
    panel.knobs[0].onValueChange = [&writes] { ++writes; };
    for (float x : { 20.0f, 60.0f, 150.0f })
        display.mouseDrag (qoguitest::mouseEvent (display, juce::ModifierKeys::leftButtonModifier, { x, 50.0f }, { 20.0f, 50.0f }));
    qoguitest::deliverPendingMessages();
    // The three positions share one pending update, so only the last counts: 150 / 200 = 0.75.
    EXPECT_EQ (writes, 1);
    EXPECT_DOUBLE_EQ (panel.knobs[0].getValue(), 0.75);
    EXPECT_DOUBLE_EQ (panel.knobs[1].getValue(), 0.5); // the filter delay's width
}

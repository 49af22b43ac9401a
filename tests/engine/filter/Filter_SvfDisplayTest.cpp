/*
 * Checks the curve data that the filter display hands to the editor: a snapshot of cutoff,
 * resonance and morph positions goes in through post, and six biquad coefficients come out through
 * takeShown. The helper show does both steps in that order, and magnitudeAt turns the coefficients
 * into a gain at one frequency. The tests compare those gains with closed-form values, check that
 * morph blends coefficients linearly, and check that a posted result can be taken once.
 */
#include "engine/filter/Filter_SvfDisplay.h"
#include "dsp/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace svfdisplaytest
{
/** The cutoff position that the display draws at fd: 10 · 2000^c = fd. */
float displayPositionFor (double fd) { return (float) (std::log (fd / 10.0) / std::log (2000.0)); }

// Takes the coefficients straight after posting, so the ready flag is down again on return and one
// display can serve many calls in a row.
SvfDisplayCoefs show (Filter_SvfDisplay& display, float cutoffPos, float reso, float morph)
{
    SvfDisplaySnapshot snapshot;
    snapshot.cutoffPos = cutoffPos;
    snapshot.reso = reso;
    snapshot.morph = morph;
    display.post (snapshot);

    SvfDisplayCoefs coefs {};
    EXPECT_TRUE (display.takeShown (coefs));
    return coefs;
}

// Elements 0 to 2 are the numerator and 3 to 5 the denominator. They need not be normalised, so
// the other five are divided by element 3 before the response is evaluated.
double magnitudeAt (const SvfDisplayCoefs& c, double f)
{
    const auto a0 = (double) c[3];
    return std::abs (biquadResponse (c[0] / a0, c[1] / a0, c[2] / a0, c[4] / a0, c[5] / a0, f, Filter_SvfDisplay::displayRate));
}

TEST (Filter_SvfDisplay, DrawsCookbookResponsesAtTheDisplayCutoff)
{
    // Low-pass, band-pass (peak gain Q) and high-pass all pass Q at the cutoff; the low-pass
    // passes DC and the high-pass Nyquist at unity. Display Q is 0.707 + 7.293 · r.
    struct Row
    {
        double fd;
        float reso, morph;
        double atCutoff, atDc, atNyquist;
    };
    const Row rows[] = {
        { 1000.0, 0.0f, 0.0f, 0.707, 1.0, 0.0 },
        { 1000.0, 0.5f, 0.5f, 0.707 + 7.293 * 0.5, 0.0, 0.0 },
        { 5000.0, 1.0f, 1.0f, 8.0, 0.0, 1.0 },
        { 200.0, 0.2f, 0.0f, 0.707 + 7.293 * 0.2, 1.0, 0.0 },
    };

    Filter_SvfDisplay display;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.fd << " Hz, r " << row.reso << ", morph " << row.morph);
        const auto coefs = show (display, displayPositionFor (row.fd), row.reso, row.morph);
        // The bound is relative here because the expected gain runs from 0.707 to 8. At DC and
        // Nyquist it is absolute, since some expected values there are 0.
        EXPECT_NEAR (magnitudeAt (coefs, row.fd), row.atCutoff, row.atCutoff * 2.0e-3);
        EXPECT_NEAR (magnitudeAt (coefs, 0.0), row.atDc, 1.0e-3);
        EXPECT_NEAR (magnitudeAt (coefs, 22050.0), row.atNyquist, 1.0e-3);
    }
}

TEST (Filter_SvfDisplay, MorphBlendsTheCoefficientsOfNeighbouringTypes)
{
    Filter_SvfDisplay display;
    const auto position = displayPositionFor (2000.0);
    const auto lp = show (display, position, 0.3f, 0.0f);
    const auto bp = show (display, position, 0.3f, 0.5f);
    const auto hp = show (display, position, 0.3f, 1.0f);
    // Morph 0.25 lies halfway between low-pass at 0 and band-pass at 0.5, so each coefficient is
    // the plain average of the two, the leading denominator term included.
    const auto quarter = show (display, position, 0.3f, 0.25f);
    const auto threeQuarters = show (display, position, 0.3f, 0.75f);

    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_NEAR (quarter[i], 0.5f * (lp[i] + bp[i]), 1.0e-6f) << i;
        EXPECT_NEAR (threeQuarters[i], 0.5f * (bp[i] + hp[i]), 1.0e-6f) << i;
    }
}

TEST (Filter_SvfDisplay, ReadyFlagIsRaisedByAPostAndLoweredByTheEditor)
{
    Filter_SvfDisplay display;
    SvfDisplayCoefs coefs {};
    EXPECT_FALSE (display.takeShown (coefs)) << "nothing posted yet";

    SvfDisplaySnapshot snapshot;
    snapshot.cutoffPos = 0.5f;
    display.post (snapshot);
    // Posting again before a take replaces the pending snapshot; the two are not queued.
    snapshot.cutoffPos = 0.6f;
    display.post (snapshot);

    EXPECT_TRUE (display.takeShown (coefs));
    const auto newest = coefs;
    EXPECT_FALSE (display.takeShown (coefs)) << "taken once";
    EXPECT_EQ (show (display, 0.6f, 0.0f, 0.0f), newest) << "the newest of two posts is drawn";
}
} // namespace svfdisplaytest

/*
 * Checks the waveform functions that getWavetableFunc returns for an index, by calling them at
 * positions from 0 to 1. Worked values pin down the curves, a sweep tests symmetry and the output
 * range, and the last test compares out-of-range indices with the waveform they are clamped to.
 */
#include "model/shared/qoWavetableHandler.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST (qoWavetableHandler, WaveformsGiveTheirWorkedValues)
{
    // For the stepped waveforms 5 to 7 a boundary belongs to the lower step: waveform 5 is still 0
    // at 0.5 and becomes 1 just after it. Waveform 3 at 0.25 is 2^1.8 * 0.25^2.8, about 0.0718,
    // and 0.75 gives the remainder to 1.
    const struct
    {
        int index;
        float p, expected;
    } cases[] = {
        { 0, 0.0f, 0.0f },         { 0, 0.5f, 1.0f },       { 0, 1.0f, 0.0f },         { 0, 0.25f, 0.42f },
        { 1, 0.0f, 0.0f },         { 1, 0.25f, 0.5f },      { 1, 0.5f, 1.0f },         { 1, 0.75f, 0.5f },
        { 2, 0.3f, 0.3f },         { 2, 1.0f, 1.0f },       { 3, 0.0f, 0.0f },         { 3, 0.5f, 0.5f },
        { 3, 0.25f, 0.0718f },     { 3, 0.75f, 0.9282f },   { 3, 1.0f, 1.0f },         { 4, 0.2f, 0.371428f },
        { 4, 0.35f, 0.65f },       { 4, 0.5f, 0.5f },       { 4, 1.0f, 1.0f },         { 5, 0.5f, 0.0f },
        { 5, 0.5001f, 1.0f },      { 6, 0.333333f, 0.0f },  { 6, 0.3334f, 0.5f },      { 6, 0.666666f, 0.5f },
        { 6, 0.6667f, 1.0f },      { 7, 0.25f, 0.0f },      { 7, 0.2501f, 0.333333f }, { 7, 0.75f, 0.666666f },
        { 7, 0.7501f, 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (qoWavetableHandler::getWavetableFunc (c.index) (c.p), c.expected, 5e-5f) << "index " << c.index << " p " << c.p;

    // The bell is clamped, so its ends and its peak are exact; so are the step levels.
    const auto bell = qoWavetableHandler::getWavetableFunc (0);
    EXPECT_EQ (bell (0.0f), 0.0f);
    EXPECT_EQ (bell (0.5f), 1.0f);
    EXPECT_EQ (bell (1.0f), 0.0f);
    EXPECT_EQ (qoWavetableHandler::getWavetableFunc (7) (0.2501f), 0.333333f);
    EXPECT_EQ (qoWavetableHandler::getWavetableFunc (7) (0.75f), 0.666666f);
}

TEST (qoWavetableHandler, ShapesKeepTheirSymmetriesAndStayInRange)
{
    const auto bell = qoWavetableHandler::getWavetableFunc (0);
    const auto sCurve = qoWavetableHandler::getWavetableFunc (3);

    // The sweep includes both ends and the middle, where p and 1 - p coincide.
    for (int i = 0; i <= 200; ++i)
    {
        const auto p = (float) i / 200.0f;
        EXPECT_NEAR (bell (p), bell (1.0f - p), 1e-5f) << p;
        EXPECT_NEAR (sCurve (p) + sCurve (1.0f - p), 1.0f, 1e-6f) << p;

        for (int index = 0; index < qoWavetableHandler::numWaveforms; ++index)
        {
            const auto y = qoWavetableHandler::getWavetableFunc (index) (p);
            EXPECT_GE (y, 0.0f) << index << " at " << p;
            EXPECT_LE (y, 1.0f) << index << " at " << p;
        }
    }

    // The S-curve's halves meet: 2^1.8 · 0.5^2.8 is exactly one half.
    EXPECT_NEAR (sCurve (0.4999999f), 0.5f, 1e-6f);
}

TEST (qoWavetableHandler, IndicesOutsideTheRangeGiveTheNearestWaveform)
{
    const struct
    {
        int index, clampedTo;
    } cases[] = { { -1, 0 }, { INT_MIN, 0 }, { 8, 7 }, { 100, 7 }, { INT_MAX, 7 } };

    // The functions are compared through their outputs, and exactly, since both indices should
    // lead to the same calculation.
    for (const auto& c : cases)
        for (int i = 0; i <= 20; ++i)
            EXPECT_EQ (qoWavetableHandler::getWavetableFunc (c.index) ((float) i / 20.0f),
                       qoWavetableHandler::getWavetableFunc (c.clampedTo) ((float) i / 20.0f))
                << c.index;
}

/*
 * Generates an envelope one sample at a time by stepping a small state machine. recalculateRates()
 * turns the public times into per-sample factors, start() and releaseFromLevel() pick the segment
 * to run, and process() moves on as each segment ends. They share state, level and holdSamples, so
 * a block boundary can fall anywhere within a segment.
 */
#include "dsp/QoAHDR.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Level below which a decay counts as finished. */
constexpr float decayFloor = 0.00011f;
} // namespace

std::int32_t QoAHDR::afterAttack (std::int32_t holdLeft) const noexcept
{
    if (holdLeft > 0)
        return hold;
    return decayCoefficient > 0.0f ? decay : release;
}

void QoAHDR::recalculateRates() noexcept
{
    const auto c = curve;
    const auto logRatio = std::log ((c + 1.0f) / c);

    // From 0 the attack reaches exactly 1 after `a` samples; from 1 the decay reaches exactly 0
    // after `d` samples.
    const auto a = (float) (sampleRate * attackTime);
    // Each step is y = y · k + offset, which heads for c + 1, beyond the end point, so that 1 is
    // crossed in finite time. With c = 1, k^a is 1/2 and the value after a steps is 2 · (1 − 1/2)
    // = 1.
    attackCoefficient = a > 0.0f ? std::exp (-logRatio / a) : 0.0f;
    attackOffset = (1.0f - attackCoefficient) * (c + 1.0f);

    const auto d = (float) (sampleRate * decayTime);
    decayCoefficient = d > 0.0f ? std::exp (-logRatio / d) : 0.0f;
    decayOffset = -c * (1.0f - decayCoefficient);

    releaseStep = releaseTime > 0.0f ? (float) ((double) sustainLevel / (sampleRate * (double) releaseTime)) : -1.0f;

    switch (state)
    {
        case attack:
            if (attackCoefficient <= 0.0f)
                state = afterAttack (holdSamples);
            break;
        case decay:
            if (decayCoefficient <= 0.0f || level <= sustainLevel)
                state = release;
            break;
        case hold:
            if (holdSamples < 1)
                state = decay;
            break;
        case release:
            if (releaseStep <= 0.0f)
            {
                state = idle;
                level = 0.0f;
            }
            break;
        default:
            break;
    }
}

void QoAHDR::start() noexcept
{
    if (attackCoefficient > 0.0f)
    {
        state = attack;
        return;
    }

    level = 1.0f;
    state = afterAttack (holdSamples);
}

void QoAHDR::releaseFromLevel() noexcept
{
    if (releaseTime > 0.0f)
    {
        // A level of 0 gives a step of 0, which process() takes as an immediate end. A later
        // recalculateRates() replaces this step with one based on sustainLevel.
        releaseStep = (float) ((double) level / (sampleRate * (double) releaseTime));
        state = release;
    }
    else
    {
        level = 0.0f;
        state = idle;
    }
}

void QoAHDR::process (float* out, int numSamples) noexcept
{
    // The state lives in locals and is written back once.
    auto s = state;
    auto y = level;
    auto h = holdSamples;

    for (int i = 0; i < numSamples; ++i)
    {
        switch (s)
        {
            case idle:
                out[i] = 0.0f;
                continue;
            case attack:
                y = y * attackCoefficient + attackOffset;
                if (y >= 1.0f)
                {
                    y = 1.0f;
                    s = afterAttack (h);
                }
                break;
            case decay:
                y = y * decayCoefficient + decayOffset;
                // The default curve aims only 1e-8 below 0, so the floor cuts the tail short:
                // e^(−18.4 n / d) falls to 0.00011 at about half of d.
                if (y - decayFloor <= 0.0f)
                {
                    y = sustainLevel;
                    s = release;
                }
                break;
            case hold:
                // The count is written back to holdSamples, so a finished hold leaves 0 there and
                // the next note needs it set again.
                if (--h <= 0)
                    s = decay;
                break;
            case sustain:
                y = sustainLevel;
                break;
            case release:
                // Without a release time the step is negative: end at once rather than grow.
                y = releaseStep > 0.0f ? y - releaseStep : 0.0f;
                if (y <= 0.0f)
                {
                    y = 0.0f;
                    s = idle;
                }
                break;
            default:
                break;
        }
        out[i] = std::max (y, 0.0f);
    }

    state = s;
    level = y;
    holdSamples = h;
}

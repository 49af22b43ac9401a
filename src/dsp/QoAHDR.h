#pragma once

#include <cstdint>

/** Attack-hold-decay envelope with optional sustain and release, stepped per sample.

    Attack and decay are one-pole segments whose curvature `curve` sets how exponential they are
    (small: steep, large: nearly straight); each lands exactly on its end point after its time.
    The owner writes the times, sustain, hold and curve directly, then calls recalculateRates()
    before start(). Everything here is allocation-free. [audio thread] */
class QoAHDR
{
public:
    enum State : std::int32_t
    {
        idle = 0,
        attack = 1,
        decay = 2,
        hold = 3,
        sustain = 4,
        release = 5
    };

    QoAHDR() noexcept { recalculateRates(); }

    /** Recomputes coefficients, offsets and the release step from the times, sustain, sample rate
        and curve, then moves the state on if its segment has become empty. */
    void recalculateRates() noexcept;

    /** Starts from the present level: the attack if it has a length, else straight to the hold,
        decay or release. */
    void start() noexcept;

    /** Fades linearly from the present level to 0 over the release time (at once without one). */
    void releaseFromLevel() noexcept;

    /** Writes numSamples envelope values. */
    void process (float* out, int numSamples) noexcept;

    bool isIdle() const noexcept { return state == idle; }

    std::int32_t state = idle;
    float attackTime = 0.1f;   // seconds
    float decayTime = 0.1f;    // seconds
    float sustainLevel = 1.0f;
    float releaseTime = 0.1f;  // seconds
    double sampleRate = 44100.0;
    float level = 0.0f;
    float attackCoefficient = 0.0f;
    float decayCoefficient = 0.0f;
    float releaseStep = 0.0f;
    float attackOffset = 0.0f;
    float decayOffset = 0.0f;
    std::int32_t holdSamples = 0;
    float curve = 0.00000001f;

private:
    /** The state that follows a finished attack with `holdLeft` hold samples. */
    std::int32_t afterAttack (std::int32_t holdLeft) const noexcept;
};

#pragma once

class SharedTable;

/** The one-pole low-pass with which the LFO, random and math modulators smooth their output.
    Its time comes from the modulators' smoothing curve, 0.005..0.38 s over the amount 0..1; a
    time of t seconds puts the cutoff at 1/t Hz. Amounts of 1e-5 and below smooth nothing. */
class QoModSmoother
{
public:
    /** [message thread, while the engine is not running] */
    void prepare (double sampleRate) noexcept { rate = (float) sampleRate; }

    /** Forgets the last output. [audio thread] */
    void reset() noexcept { memory = 0.0f; }

    /** Coefficients for a smoothing amount 0..1. [audio thread] */
    void setAmount (float amount, const SharedTable& tables) noexcept;

    /** Smooths n samples in place, carrying the last output into the next block. [audio thread] */
    void process (float* samples, int n) noexcept;

    float rate = 44100.0f;
    float b = 0.97190696f; // weight of the previous output
    float a = 0.02809304f; // weight of the input
    float memory = 0.0f;
};

#pragma once

#include "engine/filter/QoEngineDisplay.h"

#include <array>

/** What the SVF engine posts for its display, once per block in which it changed. */
struct SvfDisplaySnapshot
{
    float cutoffPos = 0.0f; // smoothed cutoff position 0..1
    float resoPos = 0.0f;   // resonance position 0..1
    float reso = 0.0f;      // the same through the engine's resonance table
    float morph = 0.0f;     // 0 low-pass, 0.5 band-pass, 1 high-pass

    bool sameAs (const SvfDisplaySnapshot& other) const noexcept
    {
        return cutoffPos == other.cutoffPos && resoPos == other.resoPos && morph == other.morph;
    }
};

/** Unnormalised biquad coefficients b0, b1, b2, a0, a1, a2 for a fixed 44100 Hz display rate. */
using SvfDisplayCoefs = std::array<float, 6>;

/** The SVF panel's response: an audio-EQ-cookbook biquad drawn at 44100 Hz that morphs from
    low-pass through band-pass (peak gain Q) to high-pass, from the engine's latest snapshot.
    Display cutoff 10 · 2000^c Hz for cutoff position c; display Q 0.707 + 7.293 · r. */
class Filter_SvfDisplay : public QoEngineDisplay<SvfDisplaySnapshot, SvfDisplayCoefs>
{
public:
    static constexpr double displayRate = 44100.0;

    /** The three cookbook shapes the display draws. */
    enum Shape
    {
        lowPass,
        bandPass,
        highPass
    };

    /** The biquad of one shape at the snapshot's cutoff and resonance (its morph unused); a
        shape outside the three gives none (all zero). [message thread] */
    static SvfDisplayCoefs shapeCoefs (int shape, const SvfDisplaySnapshot& snapshot);

    /** The biquad blended between neighbouring shapes by the snapshot's morph: low-pass to
        band-pass over 0..0.5, band-pass to high-pass over 0.5..1. [message thread] */
    static SvfDisplayCoefs morphedCoefs (const SvfDisplaySnapshot& snapshot);

protected:
    /** [message thread] */
    SvfDisplayCoefs compute (const SvfDisplaySnapshot& snapshot) const override;
};

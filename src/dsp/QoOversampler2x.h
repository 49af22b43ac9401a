#pragma once

#include "dsp/QoFloat4.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

/** The 2x oversampler of the oversampled filters (the SVF and dual filter types, the ladder
    unit, the oversampled distortion stages): the half-band polyphase IIR of
    juce::dsp::Oversampling (not at maximum quality, without integer latency), with its results,
    but running two channels at once: each pair of channels goes through the cascaded all-pass
    sections in the lanes of one QoFloat4, both polyphase paths side by side.

    The audio is always oversampled twice; at host rates of 192 kHz and above only the rate the
    owners compute their glides for stays at the host rate (rateFactor). */
class QoOversampler2x
{
public:
    /** The factor of the owners' working rate: 2 below 192 kHz, 1 from there. [any thread] */
    static int rateFactor (double hostRate) noexcept { return hostRate < 192000.0 ? 2 : 1; }

    /** A new oversampler for the spec's channels (at least one), ready for its maximum block size.
        Allocates. [message thread] */
    static std::unique_ptr<QoOversampler2x> make (const juce::dsp::ProcessSpec& spec);

    /** Its latency in host samples, truncated toward zero; 0 without one. [any thread] */
    static int latency (const QoOversampler2x* oversampler) noexcept
    {
        return oversampler != nullptr ? (int) oversampler->getLatencyInSamples() : 0;
    }

    /** Designs the filters and sizes the buffer for blocks of up to maxBlock host samples.
        Allocates. [message thread] */
    QoOversampler2x (size_t numChannels, size_t maxBlock);

    /** Clears the filters and the oversampled buffer. [audio thread] */
    void reset() noexcept;

    /** The filters' phase delay at low frequencies in host samples (fractional). [any thread] */
    float getLatencyInSamples() const noexcept { return latencySamples; }

    /** Upsamples the input's channels (at most numChannels, at most maxBlock samples) into the
        oversampled buffer and returns that buffer's first 2·n samples, every channel of it.
        [audio thread] */
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept;

    /** Downsamples the oversampled buffer's first 2·n samples into the output's channels.
        [audio thread] */
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

    const size_t numChannels;

private:
    /** One direction's all-pass sections: pairs of sections of the two polyphase paths in one
        register's lanes (the direct path in lanes 0 and 1, the delayed path in lanes 2 and 3),
        and the direct path's last section alone when it has one more. The counts are those of
        the design, checked when it is made. */
    template <size_t NumPaired, bool DirectHasOneMore>
    struct Sections
    {
        static constexpr size_t count = NumPaired + (DirectHasOneMore ? 1 : 0);
        using Registers = std::array<QoFloat4, count>;

        Registers coefficients {};
        std::vector<Registers> states; // per channel pair

        void design (float transitionWidth, float stopbandDb, size_t numPairs);
        void snapStatesToZero() noexcept;

        /** Each section is the first-order all-pass y = a·x + s, s ← x − a·y, in every lane. */
        static QoFloat4 run (QoFloat4 x, const Registers& a, Registers& s) noexcept
        {
            for (size_t k = 0; k < NumPaired; ++k)
            {
                const auto y = a[k] * x + s[k];
                s[k] = x - a[k] * y;
                x = y;
            }
            if constexpr (DirectHasOneMore)
            {
                const auto y = a[NumPaired] * x + s[NumPaired];
                s[NumPaired] = x - a[NumPaired] * y;
                x = { { y[0], y[1], x[2], x[3] } };
            }
            return x;
        }
    };

    /** Runs body (states of the pair, first channel, second channel or -1) for each pair of the
        block's channels; a pair whose second channel the block lacks keeps that channel's states. */
    template <typename SectionsType, typename Body>
    void forEachPair (SectionsType& sections, size_t blockChannels, Body&& body) noexcept;

    Sections<2, true> up;
    Sections<2, false> down;
    std::vector<QoFloat4> downDelays; // per pair: the delayed path's last outputs, lanes 0 and 1
    juce::AudioBuffer<float> buffer;
    float latencySamples = 0.0f;
};

/*
 * Doubles and halves the sample rate with two parallel chains of all-pass sections, running two
 * channels at a time in one four-lane register. processSamplesUp() fills the internal buffer, the
 * caller may change it there, and processSamplesDown() reads that same buffer back, so the two
 * belong together in this order with the same block length. Filter states and the downsampler's
 * one-sample delay persist between blocks and are kept per channel pair.
 */
#include "dsp/QoOversampler2x.h"

#include <algorithm>

namespace
{
// juce::dsp::Oversampling's first (and only) 2x stage when not at maximum quality.
constexpr float upTransitionWidth = 0.12f * 0.5f;
constexpr float upStopbandDb = -70.0f;
constexpr float downTransitionWidth = 0.15f * 0.5f;
constexpr float downStopbandDb = -60.0f;

/** The latency JUCE's oversampler of this design reports: its filters' phase delay near 0 Hz,
    computed once, when the first oversampler is built. [message thread] */
float designLatency()
{
    // The second argument is an exponent: 1 means 2^1 = 2x. As a function-local static, the object
    // is built on the first call only.
    static const auto latency = juce::dsp::Oversampling<float> (1, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                                false, false)
                                    .getLatencyInSamples();
    return latency;
}

// Rounds up, so a lone last channel gets a pair of its own: 1 or 2 channels make one pair, 3 make
// two.
size_t pairsFor (size_t channels) noexcept { return (channels + 1) / 2; }
} // namespace

std::unique_ptr<QoOversampler2x> QoOversampler2x::make (const juce::dsp::ProcessSpec& spec)
{
    return std::make_unique<QoOversampler2x> (std::max<size_t> (1, spec.numChannels), spec.maximumBlockSize);
}

QoOversampler2x::QoOversampler2x (size_t channels, size_t maxBlock)
    : numChannels (std::max<size_t> (1, channels))
{
    const auto numPairs = pairsFor (numChannels);
    up.design (upTransitionWidth, upStopbandDb, numPairs);
    down.design (downTransitionWidth, downStopbandDb, numPairs);
    downDelays.resize (numPairs);
    buffer.setSize ((int) numChannels, (int) (2 * maxBlock));
    latencySamples = designLatency();
    // setSize() does not clear the memory it allocates, so the buffer holds defined samples only
    // after this.
    reset();
}

template <size_t NumPaired, bool DirectHasOneMore>
void QoOversampler2x::Sections<NumPaired, DirectHasOneMore>::design (float transitionWidth, float stopbandDb, size_t numPairs)
{
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionWidth, stopbandDb);
    // The delayed path's first entry is its one-sample delay, which the polyphase split makes.
    jassertquiet ((size_t) structure.directPath.size() == count && (size_t) structure.delayedPath.size() == NumPaired + 1);

    for (size_t k = 0; k < NumPaired; ++k)
    {
        const auto a = structure.directPath.getObjectPointer ((int) k)->coefficients[0];
        // The index is one ahead of the direct path's, to skip the delay entry. Each coefficient
        // fills two lanes because both channels of a pair share the same filter.
        const auto b = structure.delayedPath.getObjectPointer ((int) k + 1)->coefficients[0];
        coefficients[k] = { { a, a, b, b } };
    }
    // Fills all four lanes, though run() takes only lanes 0 and 1 from this section and passes the
    // delayed path's lanes on unchanged.
    if constexpr (DirectHasOneMore)
        coefficients[NumPaired] = QoFloat4::broadcast (structure.directPath.getObjectPointer ((int) NumPaired)->coefficients[0]);

    states.assign (numPairs, Registers {});
}

template <size_t NumPaired, bool DirectHasOneMore>
void QoOversampler2x::Sections<NumPaired, DirectHasOneMore>::snapStatesToZero() noexcept
{
    // Zeroes tiny leftovers after a block, so that a tail fading into silence does not decay into
    // denormals, which are slow on many processors.
    for (auto& pair : states)
        for (auto& state : pair)
            for (auto& value : state.lane)
                juce::dsp::util::snapToZero (value);
}

void QoOversampler2x::reset() noexcept
{
    std::fill (up.states.begin(), up.states.end(), decltype (up)::Registers {});
    std::fill (down.states.begin(), down.states.end(), decltype (down)::Registers {});
    std::fill (downDelays.begin(), downDelays.end(), QoFloat4 {});
    buffer.clear();
}

template <typename SectionsType, typename Body>
void QoOversampler2x::forEachPair (SectionsType& sections, size_t blockChannels, Body&& body) noexcept
{
    // With three channels the body runs for (0, 1) and then (2, -1).
    const auto channels = std::min (blockChannels, numChannels);
    for (size_t first = 0; first < channels; first += 2)
    {
        // The states run in locals, which the compiler can keep in registers.
        const auto saved = sections.states[first / 2];
        auto states = saved;
        const auto hasSecond = first + 1 < channels;
        body (states, first, hasSecond ? (int) first + 1 : -1);

        // Without a second channel, lanes 1 and 3 served none: they keep what they held.
        if (! hasSecond)
            for (size_t k = 0; k < states.size(); ++k)
            {
                states[k].lane[1] = saved[k].lane[1];
                states[k].lane[3] = saved[k].lane[3];
            }
        sections.states[first / 2] = states;
    }
}

juce::dsp::AudioBlock<float> QoOversampler2x::processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    // Caps the block at the buffer's capacity; processSamplesDown() applies the same cap, so host
    // samples past it are left as they are.
    const auto n = std::min (input.getNumSamples(), (size_t) buffer.getNumSamples() / 2);
    const auto coefficients = up.coefficients;
    forEachPair (up, input.getNumChannels(), [&] (auto& states, size_t first, int second)
    {
        const auto* inA = input.getChannelPointer (first);
        // A lone channel feeds its own samples to the spare lanes, which keeps the reads valid;
        // forEachPair() then discards what those lanes did to the states.
        const auto* inB = second >= 0 ? input.getChannelPointer ((size_t) second) : inA;
        auto* outA = buffer.getWritePointer ((int) first);
        auto* outB = second >= 0 ? buffer.getWritePointer (second) : nullptr;
        for (size_t i = 0; i < n; ++i)
        {
            // Both paths get the same input sample. The direct path's result becomes the even
            // output and the delayed path's the odd one: host sample 3 yields samples 6 and 7.
            const auto y = up.run ({ { inA[i], inB[i], inA[i], inB[i] } }, coefficients, states);
            outA[2 * i] = y[0];
            outA[2 * i + 1] = y[2];
            if (outB != nullptr)
            {
                outB[2 * i] = y[1];
                outB[2 * i + 1] = y[3];
            }
        }
    });
    up.snapStatesToZero();
    return juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, 2 * n);
}

void QoOversampler2x::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto n = std::min (output.getNumSamples(), (size_t) buffer.getNumSamples() / 2);
    const auto coefficients = down.coefficients;
    forEachPair (down, output.getNumChannels(), [&] (auto& states, size_t first, int second)
    {
        const auto* inA = buffer.getReadPointer ((int) first);
        const auto* inB = second >= 0 ? buffer.getReadPointer (second) : inA;
        auto* outA = output.getChannelPointer (first);
        auto* outB = second >= 0 ? output.getChannelPointer ((size_t) second) : nullptr;
        auto delays = downDelays[first / 2];
        for (size_t i = 0; i < n; ++i)
        {
            const auto y = down.run ({ { inA[2 * i], inB[2 * i], inA[2 * i + 1], inB[2 * i + 1] } }, coefficients, states);
            // Averages the direct path's result for sample 2i with the delayed path's result for
            // sample 2i - 1, saved in the previous turn. Carrying that value over to the next
            // block keeps the output continuous across block borders.
            outA[i] = (delays[0] + y[0]) * 0.5f;
            if (outB != nullptr)
                outB[i] = (delays[1] + y[1]) * 0.5f;
            delays = { { y[2], y[3], 0.0f, 0.0f } };
        }
        // For a lone channel only lane 0 is stored, so the absent channel's delay survives, as its
        // filter states do.
        if (outB != nullptr)
            downDelays[first / 2] = delays;
        else
            downDelays[first / 2].lane[0] = delays[0];
    });
    down.snapStatesToZero();
}

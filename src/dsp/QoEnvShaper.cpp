/*
 * Derives a gain offset from the block's own envelope and applies it to the samples in place.
 * process() cuts the block into pieces the scratch can hold and processPiece() shapes each one,
 * while the follower and smoother states carry on across pieces and blocks, so the cuts leave no
 * mark on the result. The setters only exchange coefficients and leave those states alone.
 * prepare() has to come first, because the scratch length is the step of the piece loop.
 */
#include "dsp/QoEnvShaper.h"

#include "dsp/QoVectorOps.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float attackRelease = 0.9996019f;  // 1 − 10^−3.4, both attack followers
constexpr float sustainAttack = 0.03981072f; // 10^−1.4, both sustain followers
constexpr float smootherInput = 0.982f, smootherFeedback = 0.018f;
constexpr float outputGain = 1.1f;
constexpr float silentEnvelope = 1.0e-10f;

/** The laws of the amounts from 0.5 up: the second attack coefficient and the second sustain
    release. */
float slowerAttack (float p) noexcept { return std::pow (10.0f, 1.0f - 5.0f * p); }
float fasterRelease (float q) noexcept { return 1.0f - std::pow (10.0f, 2.7f * q - 5.85f); }
} // namespace

const float QoEnvShaper::neutralAttack = slowerAttack (0.5f);
const float QoEnvShaper::neutralRelease = fasterRelease (0.5f);

void QoEnvShaper::prepare (const juce::dsp::ProcessSpec& spec)
{
    // At least one sample, even for a spec of zero, since process() advances by this length.
    scratch.setSize (1, (int) std::max<juce::uint32> (spec.maximumBlockSize, 1));
    reset();
}

void QoEnvShaper::reset()
{
    scratch.clear();
    attackPair = {};
    sustainPair = {};
    smootherStates = {};
}

void QoEnvShaper::setAttackAmount (float p) noexcept
{
    // The branches mirror each other: p = 0.75 gives the second follower 10^−2.75, about 0.0018,
    // and p = 0.25 gives the reference that same value, against a neutral 0.0316.
    if (p >= 0.5f)
        attackCoefs = { neutralAttack, slowerAttack (p) };
    else
        attackCoefs = { std::pow (10.0f, 5.0f * p - 4.0f), neutralAttack };
}

void QoEnvShaper::setSustainAmount (float q) noexcept
{
    if (q >= 0.5f)
        sustainReleases = { neutralRelease, fasterRelease (q) };
    else
        sustainReleases = { 1.0f - std::pow (10.0f, -2.7f * q - 3.15f), neutralRelease };
}

void QoEnvShaper::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0)
        return;

    const auto total = block.getNumSamples();
    const auto capacity = (size_t) scratch.getNumSamples();
    for (size_t start = 0; start < total; start += capacity)
        processPiece (block, start, (int) std::min (capacity, total - start));

    // A follower this small has decayed from silence: start the next sound from rest.
    if (attackPair[0] < silentEnvelope)
    {
        // The first attack follower decides for all states, once per block. From 1 it takes about
        // 57,800 silent samples to get here; a neutral sustain follower starting at 1 is then
        // still near 0.16 and is cleared with it.
        attackPair = {};
        sustainPair = {};
        smootherStates = {};
    }

    for (size_t ch = 0; ch < std::min (block.getNumChannels(), (size_t) maxChannels); ++ch)
        block.getSingleChannelBlock (ch).multiplyBy (outputGain);
}

void QoEnvShaper::processPiece (juce::dsp::AudioBlock<float> block, size_t start, int n) noexcept
{
    const auto channels = std::min ((int) block.getNumChannels(), maxChannels);
    auto* side = scratch.getWritePointer (0);
    // The sum is not halved: 0.25 in both channels gives 0.5 here, and the gain offset, a plain
    // difference of follower levels, doubles with it.
    if (channels == 2)
        qoVec::vadd (block.getChannelPointer (0) + start, block.getChannelPointer (1) + start, side, n);
    else
        juce::FloatVectorOperations::copy (side, block.getChannelPointer (0) + start, n);

    float* samples[maxChannels] = {};
    for (int ch = 0; ch < channels; ++ch)
        samples[ch] = block.getChannelPointer ((size_t) ch) + start;

    // The followers and smoothers in locals, so that they stay in registers across the stores.
    auto attack = attackPair, sustain = sustainPair;
    auto smoothed = smootherStates;
    for (int i = 0; i < n; ++i)
    {
        const auto s = side[i];
        for (size_t j = 0; j < 2; ++j)
        {
            auto& a = attack[j];
            // Starting from zero, a follower never goes negative: a sum below it only makes it
            // decay, so only the positive side of the signal drives it.
            a = s > a ? a + attackCoefs[j] * (s - a) : a * attackRelease;
            auto& b = sustain[j];
            b = s > b ? b + sustainAttack * (s - b) : b * sustainReleases[j];
        }
        // From rest, a mono sample of 1 with p = 0.75 gives 0.0316 − 0.0018 = 0.0298; the sustain
        // pair rises alike and adds nothing. The sample becomes 1 + 0.982 · 0.0298, about 1.029.
        const auto delta = (attack[0] - attack[1]) + (sustain[0] - sustain[1]);

        for (int ch = 0; ch < channels; ++ch)
        {
            const auto x = samples[ch][i];
            auto& z = smoothed[(size_t) ch];
            z = smootherFeedback * z + smootherInput * x;
            samples[ch][i] = x + z * delta;
        }
    }
    attackPair = attack;
    sustainPair = sustain;
    smootherStates = smoothed;
}

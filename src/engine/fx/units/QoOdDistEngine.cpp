#include "engine/fx/units/QoOdDistEngine.h"

#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

namespace oddistunit
{
constexpr float minControl = 0.00000001f;
constexpr double bandGlideSeconds = 0.0004;
constexpr std::array<double, 3> bandHz { 100.0, 976.0, 1380.0 };
} // namespace oddistunit

std::array<float, 6> QoOdDistEngine::bandCoefficients (Band band, float position, double sampleRate) noexcept
{
    const auto db = 20.0 * (double) position - 10.0;
    const auto a = std::sqrt (std::max (0.0, juce::Decibels::decibelsToGain (db)));
    const auto w = juce::MathConstants<double>::twoPi * oddistunit::bandHz[(size_t) band] / sampleRate;
    const auto sw = std::sin (w);
    const auto cw = std::cos (w);

    if (band == highBand)
    {
        const auto beta = sw * std::sqrt (a) / 0.65;
        return { (float) (a * ((a + 1.0) + (a - 1.0) * cw + beta)), (float) (-2.0 * a * ((a - 1.0) + (a + 1.0) * cw)),
                 (float) (a * ((a + 1.0) + (a - 1.0) * cw - beta)), (float) ((a + 1.0) - (a - 1.0) * cw + beta),
                 (float) (2.0 * ((a - 1.0) - (a + 1.0) * cw)), (float) ((a + 1.0) - (a - 1.0) * cw - beta) };
    }

    const auto alpha = sw / (band == lowBand ? 1.42 : 1.5);
    return { (float) (1.0 + alpha * a), (float) (-2.0 * cw), (float) (1.0 - alpha * a),
             (float) (1.0 + alpha / a), (float) (-2.0 * cw), (float) (1.0 - alpha / a) };
}

QoOdDistEngine::QoOdDistEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoDistEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    outputGain.setGainLinear (1.0f);
    for (auto& glide : bandGlides)
        glide.setCurrentAndTargetValue (flatPosition);
    // Made here with room for the six values, so that later redesigns on the audio thread write
    // into the same storage.
    for (size_t b = 0; b < numBands; ++b)
        bandDesigns[b] = new juce::dsp::IIR::Coefficients<float> (bandCoefficients ((Band) b, flatPosition, 44100.0));
}

void QoOdDistEngine::design (Band band, float position) noexcept
{
    designedPositions[(size_t) band] = position;
    *bandDesigns[(size_t) band] = bandCoefficients (band, position, spec.sampleRate);
}

QoDistEngineBase::Switches QoOdDistEngine::viewSwitches() const noexcept
{
    return { fxData.odDist.ctrlSeqTrack, fxData.odDist.power };
}

void QoOdDistEngine::prepareStages (const juce::dsp::ProcessSpec& stageSpec)
{
    shaper.prepare (stageSpec);
    outputGain.prepare (stageSpec);
    outputGain.setRampDurationSeconds (paramRampTime);
    for (auto& glide : bandGlides)
        glide.reset ((int) (oddistunit::bandGlideSeconds * stageSpec.sampleRate));
    // Designs of another rate would put the bands elsewhere: redesign them for this one.
    for (size_t b = 0; b < numBands; ++b)
        design ((Band) b, bandGlides[b].getCurrentValue());
}

void QoOdDistEngine::resetStages() noexcept
{
    shaper.reset();
    outputGain.reset();
    bandStates = {};
    for (auto& glide : bandGlides)
        glide.setCurrentAndTargetValue (glide.getTargetValue());
}

void QoOdDistEngine::followBand (Band band, float position) noexcept
{
    auto& glide = bandGlides[(size_t) band];
    glide.setTargetValue (position);
    const auto now = glide.isSmoothing() ? glide.getNextValue() : glide.getCurrentValue();
    if (now != designedPositions[(size_t) band])
        design (band, now);
}

void QoOdDistEngine::readControls (int n) noexcept
{
    const auto& record = fxData.odDist;
    followBand (lowBand, record.toneLow);
    followBand (midBand, record.toneMid);
    followBand (highBand, record.toneHigh);

    shaper.mode = record.distMode;
    shaper.setDrive (readControl (record.drive, n, oddistunit::minControl, 1.0f));
    outputGain.setGainDecibels (outputGainDb (readControl (record.outGain, n, oddistunit::minControl, 1.0f)));
    setMix (record.mix, n);
}

void QoOdDistEngine::processStages (juce::dsp::AudioBlock<float> block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    shaper.process (context);
    outputGain.process (context);
    processBands (block);
}

void QoOdDistEngine::processBands (juce::dsp::AudioBlock<float> block) noexcept
{
    // What juce::dsp::IIR::Filter computes for each band and channel in turn (on the first two
    // channels, which the shaper runs on), sample for sample, but with the three bands cascaded
    // per sample and both channels side by side (in the lanes of one register), so that the
    // recursions overlap; the registers snap to zero after the block as there.

    // Each band's b0, b1, b2, a1, a2 (normalised).
    std::array<std::array<float, 5>, numBands> sections;
    for (size_t b = 0; b < numBands; ++b)
        std::copy_n (bandDesigns[b]->getRawCoefficients(), 5, sections[b].begin());

    const auto channels = std::min (block.getNumChannels(), maxChannels);
    const auto n = block.getNumSamples();
    std::array<float*, maxChannels> samples {};
    std::array<BandStates, maxChannels> states {};
    for (size_t ch = 0; ch < channels; ++ch)
    {
        samples[ch] = block.getChannelPointer (ch);
        states[ch] = bandStates[ch];
    }

    const auto runChannel = [&sections] (BandStates& s, float x) noexcept
    {
        for (size_t b = 0; b < numBands; ++b)
        {
            const auto& c = sections[b];
            const auto y = (x * c[0]) + s[b][0];
            s[b][0] = (x * c[1]) - (y * c[3]) + s[b][1];
            s[b][1] = (x * c[2]) - (y * c[4]);
            x = y;
        }
        return x;
    };
    if (channels == 2)
    {
#if defined(__SSE2__) || defined(_M_X64)
        // The two channels in the lanes of one SSE register, each lane the scalar arithmetic.
        __m128 registers[numBands][2], coefficients[numBands][5];
        for (size_t b = 0; b < numBands; ++b)
        {
            registers[b][0] = _mm_setr_ps (states[0][b][0], states[1][b][0], 0.0f, 0.0f);
            registers[b][1] = _mm_setr_ps (states[0][b][1], states[1][b][1], 0.0f, 0.0f);
            for (size_t k = 0; k < 5; ++k)
                coefficients[b][k] = _mm_set1_ps (sections[b][k]);
        }
        for (size_t i = 0; i < n; ++i)
        {
            auto x = _mm_unpacklo_ps (_mm_set_ss (samples[0][i]), _mm_set_ss (samples[1][i]));
            for (size_t b = 0; b < numBands; ++b)
            {
                const auto* c = coefficients[b];
                auto* s = registers[b];
                const auto y = _mm_add_ps (_mm_mul_ps (x, c[0]), s[0]);
                s[0] = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (x, c[1]), _mm_mul_ps (y, c[3])), s[1]);
                s[1] = _mm_sub_ps (_mm_mul_ps (x, c[2]), _mm_mul_ps (y, c[4]));
                x = y;
            }
            samples[0][i] = _mm_cvtss_f32 (x);
            samples[1][i] = _mm_cvtss_f32 (_mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1)));
        }
        for (size_t b = 0; b < numBands; ++b)
            for (size_t r = 0; r < 2; ++r)
            {
                alignas (16) float lanes[4];
                _mm_store_ps (lanes, registers[b][r]);
                states[0][b][r] = lanes[0];
                states[1][b][r] = lanes[1];
            }
#else
        for (size_t i = 0; i < n; ++i)
        {
            const auto left = runChannel (states[0], samples[0][i]);
            const auto right = runChannel (states[1], samples[1][i]);
            samples[0][i] = left;
            samples[1][i] = right;
        }
#endif
    }
    else if (channels == 1)
        for (size_t i = 0; i < n; ++i)
            samples[0][i] = runChannel (states[0], samples[0][i]);

    for (size_t ch = 0; ch < channels; ++ch)
    {
        for (auto& band : states[ch])
            for (auto& value : band)
                juce::dsp::util::snapToZero (value);
        bandStates[ch] = states[ch];
    }
}

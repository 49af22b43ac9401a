/*
 * Checks a filter that turns a vowel and a voice, or a blend of three vowels, into three band-pass
 * bands whose weighted sum is the output. Vowel and resonance setters change only the targets of
 * the bands; processing then moves each band toward its target once per chunk of 32 samples, by
 * the glide coefficient. The table cases can therefore read targets from an unprepared filter,
 * whereas the audio cases go through prepare and look at gains, decay and glide progress.
 */
#include "dsp/filters/QoVowelFilter2.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{
using Triple = std::array<float, 3>;

// Formants of the vowels of "hod" and "hid" and "hood" for men, with their levels.
constexpr Triple hodMen { 730.0f, 1090.0f, 2440.0f }, hodLevels { 0.891251f, 0.562341f, 0.039811f };
constexpr Triple hidMen { 390.0f, 1990.0f, 2550.0f }, hidLevels { 0.841395f, 0.08414f, 0.053088f };
constexpr Triple hoodMen { 440.0f, 1020.0f, 2240.0f }, hoodLevels { 0.891251f, 0.251189f, 0.019953f };

// A glide coefficient of 1 makes the bands reach their targets in the first chunk, so a
// measurement sees the settled filter. Cases about the glide itself set a smaller one afterwards.
struct PreparedVowel
{
    explicit PreparedVowel (juce::uint32 numChannels = 2, juce::uint32 blockSize = 64)
    {
        filter.prepare (makeSpec (44100.0, blockSize, numChannels));
        filter.setGlideCoefficient (1.0f);
    }

    BlockProcessor processor()
    {
        return [this] (juce::dsp::AudioBlock<float>& block)
        { filter.process (juce::dsp::ProcessContextReplacing<float> (block)); };
    }

    QoVowelFilter2 filter;
};

// Looks at targets, not at the gliding values, so it holds straight after a setter with no audio
// processed.
void expectTargets (const QoVowelFilter2& filter, const Triple& frequencies, const Triple& levels, const std::string& what)
{
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_NEAR (filter.getBand (k).getTargetFrequency(), frequencies[k], 1.0e-3f) << what << ", formant " << k + 1;
        EXPECT_NEAR (filter.getBand (k).getLevelTarget(), levels[k], 1.0e-6f) << what << ", formant " << k + 1;
    }
}
} // namespace

TEST (QoVowelFilter2, ChosenVowelsSetTheirFormants)
{
    struct Row
    {
        int vowel, voice;
        Triple frequencies, levels;
    };
    // The level of a formant follows the vowel and not the voice: vowel 4 with voice 2 has its own
    // frequencies but the same levels as for men.
    const Row rows[] = {
        { 0, 0, hodMen, hodLevels },
        { 3, 1, { 590.0f, 920.0f, 2710.0f }, { 1.0f, 0.446684f, 0.019953f } },
        { 4, 2, { 560.0f, 1410.0f, 3310.0f }, hoodLevels },
        { 1, 2, { 690.0f, 2610.0f, 3570.0f }, { 0.841395f, 0.149624f, 0.066834f } },
        { 7, 0, hodMen, hodLevels },                            // out of range: vowel 0
        { -1, 0, hodMen, hodLevels },                           // negative: vowel 0
        { 2, 5, hidMen, hidLevels },                            // unknown voice: men
        { 2, -1, hidMen, hidLevels },
    };

    QoVowelFilter2 filter;
    for (const auto& row : rows)
    {
        // With morphing off, the three morph vowels and the position must have no effect, so they
        // are given values that would show if they were used.
        filter.setVowel (row.vowel, row.voice, false, { 4, 4, 4 }, 0.7f);
        const auto what = "vowel " + std::to_string (row.vowel) + ", voice " + std::to_string (row.voice);
        expectTargets (filter, row.frequencies, row.levels, what);
        EXPECT_EQ (filter.getChosenFrequencies(), row.frequencies) << what;
        EXPECT_EQ (filter.getChosenLevels(), row.levels) << what;
        EXPECT_EQ (filter.getVoice(), row.voice >= 0 && row.voice <= 2 ? row.voice : 0) << what;
        EXPECT_FALSE (filter.isMorphing());
    }
}

TEST (QoVowelFilter2, MorphBlendsThroughThreeVowels)
{
    struct Row
    {
        std::array<int, 3> vowels;
        float position;
        Triple frequencies, levels;
    };
    // Positions 0 to 0.5 blend the first vowel into the second, 0.5 to 1 the second into the
    // third. At 0.25 the blend is halfway: (730 + 390) / 2 = 560 Hz for the first formant, and
    // (0.891251 + 0.841395) / 2 = 0.866323 for its level. At 0.75 it is (390 + 440) / 2 = 415 Hz.
    const Row rows[] = {
        { { 0, 2, 4 }, 0.25f, { 560.0f, 1540.0f, 2495.0f }, { 0.866323f, 0.3232405f, 0.0464495f } },
        { { 0, 2, 4 }, 0.0f, hodMen, hodLevels },
        { { 0, 2, 4 }, 0.5f, hidMen, hidLevels },
        { { 0, 2, 4 }, 0.75f, { 415.0f, 1505.0f, 2395.0f }, { 0.866323f, 0.1676645f, 0.0365205f } },
        { { 0, 2, 4 }, 1.0f, hoodMen, hoodLevels },
        { { 0, 2, 4 }, 1.3f, hoodMen, hoodLevels },            // position bounded to 1
        { { 0, 2, 4 }, -0.4f, hodMen, hodLevels },             // and to 0
        { { 9, 2, -3 }, 0.0f, hodMen, hodLevels },             // out-of-range morph vowels: vowel 0
        { { 9, 2, -3 }, 1.0f, hodMen, hodLevels },
    };

    QoVowelFilter2 filter;
    for (const auto& row : rows)
    {
        // The chosen vowel carries no meaning while morphing, nor do the chosen formants change.
        filter.setVowel (3, 0, false, {}, 0.0f);
        // Taken with morphing off, so it holds vowel 3. The morphing call that follows moves the
        // targets but must leave this reading as it is.
        const auto chosen = filter.getChosenFrequencies();
        filter.setVowel (3, 0, true, row.vowels, row.position);
        expectTargets (filter, row.frequencies, row.levels, "morph at " + std::to_string (row.position));
        EXPECT_EQ (filter.getChosenFrequencies(), chosen);
        EXPECT_TRUE (filter.isMorphing());
        EXPECT_FLOAT_EQ (filter.getMorphPosition(), juce::jlimit (0.0f, 1.0f, row.position));
    }
}

TEST (QoVowelFilter2, ResonanceSetsTheQOfEveryBand)
{
    // Q is 1 + 11 * resonance^0.9, from 1 to 12. For 0.95 the power is 0.954885, so Q = 1 +
    // 10.5037 = 11.5037.
    const std::pair<float, float> rows[] = { { 0.0f, 1.0f }, { 1.0f, 12.0f }, { 0.95f, 11.5037f }, { 0.5f, 1.0f + 11.0f * std::pow (0.5f, 0.9f) } };

    QoVowelFilter2 filter;
    for (const auto& [resonance, q] : rows)
    {
        filter.setReso (resonance);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR (filter.getBand (k).getQTarget(), q, 1.0e-4f) << "resonance " << resonance;
    }
}

TEST (QoVowelFilter2, OutputIsFourTenthsOfTheSumOfTheFormantBandPasses)
{
    // The morph example: vowels 0, 2, 4 at 0.25, men, at resonance 0.95 (Q 11.5037).
    const Triple frequencies { 560.0f, 1540.0f, 2495.0f };
    const Triple levels { 0.866323f, 0.323240f, 0.046449f };
    constexpr double q = 11.5037;

    // Sums complex responses, because between two formants the bands differ in phase and partly
    // cancel. At 560 Hz the first band alone gives 0.4 * 0.866323 * 11.5037 = 3.99, as a band-pass
    // peaks at its Q.
    const auto expected = [&] (double f)
    {
        Complex sum = 0.0;
        for (size_t k = 0; k < 3; ++k)
            sum += (double) levels[k] * bilinearSvf (SvfOutput::bandPass, frequencies[k], q, f, 44100.0);
        return 0.4 * sum;
    };

    for (const juce::uint32 channels : { 2u, 1u })
    {
        PreparedVowel p (channels);
        // The chosen vowel 0 plays no part here, since morphing is on.
        p.filter.setVowel (0, 0, true, { 0, 2, 4 }, 0.25f);
        p.filter.setReso (0.95f);

        SineRun run;
        run.numChannels = channels;
        // Three probes sit on the formants, one lies between the first two and one above them all,
        // so wrong levels and wrong slopes both show.
        for (const auto f : { 560.0, 1540.0, 2495.0, 1000.0, 4000.0 })
            for (const auto& gain : measureSine (p.processor(), f, run))
                EXPECT_TRUE (gainMatches (gain, expected (f), 2.0e-3, 0.3)) << f << " Hz, " << channels << " channel(s)";
    }
}

TEST (QoVowelFilter2, ResetClearsTheBandsButNotTheGlide)
{
    PreparedVowel p;
    p.filter.setGlideCoefficient (0.1f);
    p.filter.setVowel (0, 0, false, {}, 0.0f);

    auto noise = makeNoise (2, 320, 0.5f); // ten chunks
    juce::dsp::AudioBlock<float> block (noise);
    p.processor() (block);
    // Each chunk closes a tenth of the remaining distance, starting from 0 Hz. After ten chunks
    // 0.9^10 = 0.3487 of it is left, so the band stands at 730 * 0.6513 = 475.5 Hz.
    EXPECT_NEAR (p.filter.getBand (0).getCurrentFrequency(), 730.0 * (1.0 - std::pow (0.9, 10)), 0.01);

    p.filter.reset();
    EXPECT_NEAR (p.filter.getBand (0).getCurrentFrequency(), 730.0 * (1.0 - std::pow (0.9, 10)), 0.01);

    juce::AudioBuffer<float> silence (2, 64); // two chunks more
    silence.clear();
    juce::dsp::AudioBlock<float> quiet (silence);
    p.processor() (quiet);
    // The input is silent, so any output could only come from band state that reset failed to
    // clear. The next check shows the glide going on from where it was, to 730 * (1 - 0.9^12) =
    // 523.8 Hz.
    EXPECT_EQ (peakOrInfinity (silence), 0.0f) << "nothing rings on after reset";
    EXPECT_NEAR (p.filter.getBand (0).getCurrentFrequency(), 730.0 * (1.0 - std::pow (0.9, 12)), 0.01);
}

TEST (QoVowelFilter2, BlocksLongerThanPreparedAreFilteredWhole)
{
    const auto input = makeNoise (2, 200, 0.5f, 7);

    // Builds a new filter and takes a new copy of the input for each run, so the two differ only
    // in how the 200 samples are cut up.
    const auto run = [&] (const std::vector<int>& pieces)
    {
        PreparedVowel p (2, 64);
        // A slow glide keeps the coefficients moving through all the chunks. Settled bands would
        // not show a chunk that began at the wrong sample.
        p.filter.setGlideCoefficient (0.3f);
        p.filter.setVowel (1, 1, false, {}, 0.0f);
        p.filter.setReso (0.6f);
        auto buffer = input;
        int start = 0;
        for (const auto length : pieces)
        {
            juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) start, (size_t) length);
            p.processor() (block);
            start += length;
        }
        return buffer;
    };

    const auto whole = run ({ 200 });
    // The cuts fall at 64, 128 and 192, all multiples of 32, so both runs step the glide at the
    // same samples and can be compared exactly. A cut elsewhere could shift those steps.
    const auto pieces = run ({ 64, 64, 64, 8 });
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ (whole.getSample (ch, i), pieces.getSample (ch, i)) << "channel " << ch << ", sample " << i;
    // Guards the comparison above, which two silent buffers would also pass.
    EXPECT_GT (peakOrInfinity (whole), 0.0f);
}

TEST (QoVowelFilter2, GlideCoefficientFollowsTheSmoothingCurve)
{
    const auto ln2 = std::log (2.0);
    struct Row
    {
        float smoothing, rate;
        double seconds;
    };
    // The time curve has two parts that meet at 0.03 s for smoothing 0.5: below, 0.0291 * (2s)^1.3
    // + 0.0009, and above, 0.57 * (2s - 1)^1.9 + 0.03, which reaches 0.6 s at 1.
    const Row rows[] = {
        { 0.5f, 44100.0f, 0.03 },
        { 1.0f, 44100.0f, 0.6 },
        { 0.75f, 48000.0f, 0.57 * std::pow (0.5, 1.9) + 0.03 },
        { 0.25f, 44100.0f, 0.0291 * std::pow (0.5, 1.3) + 0.0009 },
        { 0.0f, 96000.0f, 0.0009 },
    };

    // The coefficient is ln 2 divided by the glide time in chunks. For 0.03 s at 44100 Hz that is
    // 1323 samples or 41.34 chunks, giving 0.01677. The chunk count does not go below 1: at 8000
    // Hz the shortest glide is 7.2 samples, 0.225 of a chunk, and the result stays at ln 2.
    for (const auto& row : rows)
        EXPECT_NEAR (QoVowelFilter2::glideCoefficientFor (row.smoothing, row.rate), ln2 / (row.seconds * row.rate / 32.0), 1.0e-5)
            << "smoothing " << row.smoothing;

    // Glides shorter than one chunk close half the distance per chunk at most.
    EXPECT_NEAR (QoVowelFilter2::glideCoefficientFor (0.0f, 8000.0f), ln2, 1.0e-6);
}

TEST (QoVowelFilter2, SettingsProcessAndResetAllocateNothing)
{
    PreparedVowel p;
    auto buffer = makeNoise (2, 64, 0.5f);
    juce::dsp::AudioBlock<float> block (buffer);

    // Created once the buffer and the prepared filter exist, so only the setters, process and
    // reset are counted.
    qotest::AllocationCounter counter;
    p.filter.setVowel (2, 1, true, { 1, 3, 0 }, 0.4f);
    p.filter.setReso (0.7f);
    p.filter.setGlideCoefficient (QoVowelFilter2::glideCoefficientFor (0.3f, p.filter.getSampleRate()));
    p.filter.process (juce::dsp::ProcessContextReplacing<float> (block));
    p.filter.reset();
    EXPECT_EQ (counter.getCount(), 0u);
}

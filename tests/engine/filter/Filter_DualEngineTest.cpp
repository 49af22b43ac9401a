/*
 * Tests the dual filter engine through what can be observed of it: the gain of a sine, rendered
 * samples, the vector posted to the display and the inner state of its filters. A test writes
 * controls into the data models, and the engine picks them up while processing, so a render has to
 * lie between a change and the check on it. Checks that depend on the cutoff render enough silence
 * first for its glide to finish. Expected values come from formulas, from a separate JUCE
 * oversampler or from a second render.
 */
#include "engine/filter/Filter_DualEngine.h"
#include "FilterEngineRig.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;
using namespace filtersectiontest;

namespace dualenginetest
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// The values go into dualRoute as plain integers, so their order matters: serial is 0 and parallel
// 1, which the allocation test uses directly as i % 2.
enum Route
{
    serial,
    parallel
};

// Starts with both filters off, so that a test switches on just what it examines. The base has
// already prepared the engine when this constructor body runs; the values set there take effect in
// the first render.
struct DualRig : EngineRig<Filter_DualEngine, Filter_DualDisplay>
{
    DualRig()
    {
        auto& f = models.filter;
        f.dualSmooth.value = 0.0f;
        for (auto* unit : { &f.dualF1, &f.dualF2 })
            unit->power = false;
    }

    /** The complex gain of the left channel at f, once the glides have settled. */
    Complex measure (double f)
    {
        // 9600 samples are 0.2 s at 48 kHz, and the sine then runs 0.1 s before it is measured.
        // The 0.2 s measured hold whole cycles of the frequencies used in these tests, for example
        // 40 at 200 Hz and 60 at 300 Hz.
        renderSilence (9600);
        SineRun run;
        run.sampleRate = rate;
        run.settleSeconds = 0.1;
        run.measureSeconds = 0.2;
        return measureSine (processor(), f, run)[0];
    }

    std::vector<float> takeDisplay()
    {
        std::vector<float> shown;
        display.takeShown (shown);
        return shown;
    }
};

/** An SVF low-pass on F1 and a ladder high-pass on F2, at different cutoffs. */
void setTwoFilters (FilterEngineData& f, bool f1On, bool f2On, int route)
{
    // Mode 0 selects the SVF and 1 the ladder; type 2 is the ladder's high-pass. Morph and poles
    // are not written here and keep whatever the caller left in them.
    f.dualF1.power = f1On;
    f.dualF1.mode = 0;
    f.dualF1.cutoff.value = cutoffPositionFor (1500.0, rate);
    f.dualF1.reso.value = 0.5f;
    f.dualF2.power = f2On;
    f.dualF2.mode = 1;
    f.dualF2.type = 2;
    f.dualF2.cutoff.value = cutoffPositionFor (400.0, rate);
    f.dualF2.reso.value = 0.3f;
    f.dualRoute = route;
}

TEST (Filter_DualEngine, RoutesCombineTheFiltersAsSeriesAndMean)
{
    // Small signals keep every stage linear, so the measured gains obey the routes' algebra:
    // both off passes the oversampler alone (H0), serial is a cascade (H12 · H0 = H1 · H2) and
    // parallel the mean of the two paths.
    const double frequencies[] = { 200.0, 800.0, 3000.0 };
    for (const auto f : frequencies)
    {
        SCOPED_TRACE (testing::Message() << f << " Hz");
        const auto gainOf = [f] (bool f1On, bool f2On, int route)
        {
            // A new rig for each gain keeps filter and oversampler state of one setting out of the
            // next.
            DualRig rig;
            setTwoFilters (rig.models.filter, f1On, f2On, route);
            return rig.measure (f);
        };

        const auto off = gainOf (false, false, serial);
        const auto one = gainOf (true, false, serial);
        const auto two = gainOf (false, true, serial);
        EXPECT_TRUE (gainMatches (gainOf (false, false, parallel), off, 1.0e-4, 0.01)) << "both off in parallel: 0.5 · (x + x)";
        // A single filter's gain already contains the oversampler once, so the product on the
        // right contains it twice. Multiplying the serial gain by the off gain brings the left
        // side to the same H0 · H0 · H1 · H2.
        EXPECT_TRUE (gainMatches (gainOf (true, true, serial) * off, one * two, 2.0e-3, 0.2));
        EXPECT_TRUE (gainMatches (gainOf (true, true, parallel), 0.5 * (one + two), 2.0e-3, 0.2));
        EXPECT_TRUE (gainMatches (gainOf (false, true, parallel), 0.5 * (off + two), 2.0e-3, 0.2)) << "only F2: 0.5 · (x + F2 (x))";
    }
}

TEST (Filter_DualEngine, BothFiltersOffPassTheOversamplerAlone)
{
    DualRig rig;
    rig.models.filter.dualRoute = parallel;
    // Two channels and one halving stage, that is 2x oversampling, with the polyphase IIR
    // half-band filters. The engine has to use the same settings for the samples to agree.
    juce::dsp::Oversampling<float> reference (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    reference.initProcessing (blockSize);

    auto input = makeNoise (2, 4 * blockSize, 0.5f);
    auto expected = input;
    input = rig.render (input);
    juce::dsp::AudioBlock<float> all (expected);
    for (int start = 0; start < expected.getNumSamples(); start += blockSize)
    {
        auto block = all.getSubBlock ((size_t) start, blockSize);
        // The returned block can be ignored: the oversampler keeps the raised samples itself, and
        // processSamplesDown reads them from there and writes back into block.
        reference.processSamplesUp (block);
        reference.processSamplesDown (block);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_NEAR (input.getSample (ch, i), expected.getSample (ch, i), 1.0e-7f) << ch << ", " << i;
}

TEST (Filter_DualEngine, SvfFiltersMatchTheOversampledDesign)
{
    // Position x realises 2 · 20 · (F/20)^x Hz at twice the rate; Q = 1 / √(2 (1 − r)) with
    // r = 3x^1.3 − 2x^1.99, after the drive stage's small-signal gain.
    struct Row
    {
        float morph;
        // Half the realised cutoff: 500 here stands for a filter at 1000 Hz, running at 96 kHz.
        double mappedCutoff;
        float resoPos;
        double frequency;
    };
    const Row rows[] = {
        { 0.0f, 500.0, 0.0f, 300.0 },  { 0.0f, 500.0, 0.0f, 2000.0 },
        { 0.5f, 1000.0, 0.6f, 2000.0 }, { 0.5f, 1000.0, 0.6f, 5000.0 },
        { 1.0f, 3000.0, 0.2f, 2500.0 }, { 1.0f, 3000.0, 0.2f, 9000.0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "morph " << row.morph << ", at " << row.frequency);
        DualRig rig;
        auto& f = rig.models.filter;
        f.dualF1.power = true;
        f.dualF1.cutoff.value = cutoffPositionFor (row.mappedCutoff, rate);
        f.dualF1.reso.value = row.resoPos;
        f.dualF1.morph.value = row.morph;
        const auto measured = rig.measure (row.frequency);

        const auto x = (double) row.resoPos;
        // For position 0.6: r = 3 · 0.5148 − 2 · 0.3618 = 0.8206, so Q = 1 / √(2 · 0.1794), about
        // 1.67. Position 0 gives r = 0 and Q = 0.707.
        const auto r = 3.0 * std::pow (x, 1.3) - 2.0 * std::pow (x, 1.99);
        const auto expected = svfEngineResponse (row.morph, row.mappedCutoff, qForResonance (r), row.frequency, rate);
        // Compares magnitudes only; 0.005 of the ratio is about 0.04 dB.
        EXPECT_NEAR (std::abs (measured) / std::abs (expected), 1.0, 5.0e-3)
            << toDb (std::abs (measured)) << " dB against " << toDb (std::abs (expected));
    }
}

TEST (Filter_DualEngine, LadderModeAndPolesPickTheResponse)
{
    // Band-pass has a 12 dB and a 24 dB response only: 18 dB takes the 24 dB one.
    struct Row
    {
        // The row's mode goes into the unit's type; the unit's own mode stays 1, the ladder,
        // throughout.
        int mode, poles, response;
    };
    // The ladder numbers its responses low, high, band, whereas the control runs low, band, high.
    // The response is 3 · poles plus 0, 2 or 1 for types 0, 1 and 2: type 2 with poles 1 gives 3 +
    // 1 = 4. Type 1 with poles 1 would give 5 and takes 8 instead.
    const Row rows[] = {
        { 0, 0, 0 }, { 0, 1, 3 }, { 0, 2, 6 }, { 2, 0, 1 }, { 2, 1, 4 }, { 2, 2, 7 }, { 1, 0, 2 }, { 1, 1, 8 }, { 1, 2, 8 },
    };

    DualRig rig;
    auto& f = rig.models.filter;
    f.dualF1.power = true;
    f.dualF1.mode = 1;
    for (const auto& row : rows)
    {
        f.dualF1.type = row.mode;
        f.dualF1.poles = row.poles;
        rig.renderSilence (blockSize);
        EXPECT_EQ (rig.engine.getFilter (0).getLadder().getMode(), row.response) << row.mode << ", " << row.poles;
        EXPECT_EQ (DualFilterfProc::ladderResponse (row.mode, row.poles), row.response);
    }

    // Settings a damaged file may carry leave the response as it is.
    for (const auto& bad : { std::pair { 3, 0 }, std::pair { 0, 3 }, std::pair { -1, 1 } })
    {
        f.dualF1.type = bad.first;
        f.dualF1.poles = bad.second;
        rig.renderSilence (blockSize);
        // 8 is what the last row above, type 1 with poles 2, left in the ladder. Reordering the
        // rows changes the value expected here.
        EXPECT_EQ (rig.engine.getFilter (0).getLadder().getMode(), 8);
    }
}

TEST (Filter_DualEngine, EighteenDbBandPassSoundsAsTheTwentyFourDbOne)
{
    auto renderWithPoles = [] (int poles)
    {
        DualRig rig;
        auto& f = rig.models.filter;
        f.dualF1.power = true;
        f.dualF1.mode = 1;
        f.dualF1.type = 1;
        f.dualF1.poles = poles;
        f.dualF1.cutoff.value = 0.5f;
        f.dualF1.reso.value = 0.7f;
        auto noise = makeNoise (2, 8 * blockSize, 0.3f);
        noise = rig.render (noise);
        return noise;
    };

    const auto eighteen = renderWithPoles (1), twentyFour = renderWithPoles (2), twelve = renderWithPoles (0);
    bool twelveDiffers = false;
    for (int i = 0; i < eighteen.getNumSamples(); ++i)
    {
        // Exact equality holds because both settings select the same response and makeNoise yields
        // the same noise on each call.
        ASSERT_EQ (eighteen.getSample (0, i), twentyFour.getSample (0, i)) << i;
        twelveDiffers = twelveDiffers || eighteen.getSample (0, i) != twelve.getSample (0, i);
    }
    // Guards the comparison above: if poles had no effect at all, it would pass as well.
    EXPECT_TRUE (twelveDiffers);
}

TEST (Filter_DualEngine, CommonOffsetMovesBothCutoffs)
{
    // Offset r shifts the cutoff positions by 2r − 1 (r held inside 0.000001..0.999999).
    struct Row
    {
        float common, cutoff, position;
    };
    // Common 1.0 is held at 0.999999 and shifts by 0.999998; 0.25 shifts 0.8 by −0.5 to 0.3.
    // Common 0 would take 0.6 below zero, where the position stops at the bottom of the range.
    const Row rows[] = { { 0.5f, 0.3f, 0.3f }, { 1.0f, 0.0f, 0.999998f }, { 0.25f, 0.8f, 0.3f }, { 0.0f, 0.6f, 0.0f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "common " << row.common << ", cutoff " << row.cutoff);
        DualRig rig;
        auto& f = rig.models.filter;
        f.dualCf12.value = row.common;
        for (auto* unit : { &f.dualF1, &f.dualF2 })
        {
            unit->power = true;
            unit->cutoff.value = row.cutoff;
        }
        rig.renderSilence (48000);

        const auto position = std::max (row.position, 0.00001f);
        // Position 0.3 gives 20 · 1100^0.3, about 163.5 Hz. The filter realises twice that at
        // twice the rate, and the two factors cancel in tan (π · hz / rate).
        const auto hz = 20.0 * std::pow (22000.0 / 20.0, (double) position);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR (rig.engine.getFilter (i).getSvf().getG (0), std::tan (pi * hz / rate), std::tan (pi * hz / rate) * 2.0e-3)
                << "filter " << i;
    }
}

TEST (Filter_DualEngine, TopResonanceRingsOutInsteadOfOscillatingForever)
{
    // The resonance curve passes 1 below the top of its control; held under it, Q stays finite.
    DualRig rig;
    auto& f = rig.models.filter;
    f.dualF1.power = true;
    f.dualF1.reso.value = 1.0f;
    f.dualF1.morph.value = 0.5f;
    f.dualF1.cutoff.value = 0.5f;
    EXPECT_LT (rig.engine.getFilter (0).mapReso (1.0f), 1.0f);
    // With r = 0.99998, Q is 1 / √0.00004, about 158.
    EXPECT_EQ (rig.engine.getFilter (0).mapReso (1.0f), 0.99998f);

    auto noise = makeNoise (2, 4 * blockSize, 0.5f);
    noise = rig.render (noise);
    juce::AudioBuffer<float> tail (2, 96000);
    tail.clear();
    tail = rig.render (tail);
    // The control's middle realises about 1327 Hz, where a Q of 158 decays with a time constant
    // near 0.04 s. The last 2000 samples of the two seconds lie some 50 time constants in.
    EXPECT_LT (tail.getMagnitude (0, 94000, 2000), 1.0e-6f);
}

TEST (Filter_DualEngine, DisplayVectorLayoutFollowsTheFiltersThatAreOn)
{
    struct Row
    {
        bool f1, f2;
        // Six coefficients per filter, F1's first. A single filter adds a seventh value telling
        // which one it is; with both on, position tells them apart and the row's marker goes
        // unused.
        size_t size;
        float marker; // the last value when a single filter is on
    };
    const Row rows[] = { { true, false, 7, 0.0f }, { false, true, 7, 1.0f }, { true, true, 12, 0.0f }, { false, false, 0, 0.0f } };

    DualRig rig;
    auto& f = rig.models.filter;
    setTwoFilters (f, true, true, serial);
    rig.renderSilence (48000); // the cutoffs settle
    const auto both = rig.takeDisplay();
    ASSERT_EQ (both.size(), 12u);
    const std::vector<float> f1Coefs (both.begin(), both.begin() + 6), f2Coefs (both.begin() + 6, both.end());

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "F1 " << row.f1 << ", F2 " << row.f2);
        f.dualF1.power = row.f1;
        f.dualF2.power = row.f2;
        rig.renderSilence (blockSize);
        const auto shown = rig.takeDisplay();
        ASSERT_EQ (shown.size(), row.size);
        if (row.size == 7)
        {
            EXPECT_EQ (shown.back(), row.marker);
            const auto& expected = row.f1 ? f1Coefs : f2Coefs;
            // Compares the six coefficients and leaves out the marker. They can be equal bit for
            // bit only because the cutoffs had settled before the reference was taken.
            EXPECT_TRUE (std::equal (expected.begin(), expected.end(), shown.begin()));
        }
    }

    // Switching a filter posts even when nothing else changed; a settled pair posts nothing.
    f.dualF1.power = true;
    f.dualF2.power = true;
    rig.renderSilence (48000);
    // Takes what the switch and the glide have posted, so that refresh() can report only something
    // newer.
    rig.takeDisplay();
    rig.renderSilence (blockSize);
    EXPECT_FALSE (rig.display.refresh()) << "settled";
    f.dualF2.power = false;
    rig.renderSilence (blockSize);
    EXPECT_EQ (rig.takeDisplay().size(), 7u);
}

TEST (Filter_DualEngine, LadderFiltersDrawTheirModesShape)
{
    DualRig rig;
    auto& f = rig.models.filter;
    setTwoFilters (f, false, true, serial);
    rig.renderSilence (blockSize);
    const auto shown = rig.takeDisplay();
    ASSERT_EQ (shown.size(), 7u);

    // A high-pass of the display's cookbook: nothing at DC, unity at Nyquist.
    const auto a0 = (double) shown[3];
    const auto dc = std::abs (biquadResponse (shown[0] / a0, shown[1] / a0, shown[2] / a0, shown[4] / a0, shown[5] / a0, 0.0, 44100.0));
    const auto top = std::abs (biquadResponse (shown[0] / a0, shown[1] / a0, shown[2] / a0, shown[4] / a0, shown[5] / a0, 22050.0, 44100.0));
    EXPECT_NEAR (dc, 0.0, 1.0e-4);
    EXPECT_NEAR (top, 1.0, 1.0e-3);
}

TEST (Filter_DualEngine, LatencyIsTheOversamplersAndProcessingAllocatesNothing)
{
    DualRig rig;
    juce::dsp::Oversampling<float> reference (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    // The last constructor argument leaves the latency fractional; the cast truncates it to whole
    // samples.
    EXPECT_EQ (rig.engine.getLatencySamp(), (int) reference.getLatencyInSamples());

    auto& f = rig.models.filter;
    auto noise = makeNoise (2, blockSize, 1.0f);
    juce::dsp::AudioBlock<float> block (noise);
    // Created after the rig, the reference and the noise, whose own allocations must not count.
    qotest::AllocationCounter counter;
    for (int i = 0; i < 24; ++i)
    {
        // Has to come first, since it sets F1's mode and F2's type, which the next lines vary.
        // Blocks 0 to 8 set all nine pairs of F2's type and poles; those met with F2 off, at 0, 4
        // and 8, return at 9, 13 and 17 with it on.
        setTwoFilters (f, i % 3 != 0, i % 4 != 0, i % 2);
        f.dualF1.mode = (i / 2) % 2;
        f.dualF2.type = i % 3;
        f.dualF2.poles = (i / 3) % 3;
        rig.engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    rig.engine.reset();
    rig.engine.restart();
    EXPECT_EQ (counter.getCount(), 0u);
}
} // namespace dualenginetest

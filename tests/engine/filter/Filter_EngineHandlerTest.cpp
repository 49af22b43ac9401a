#include "engine/filter/Filter_EngineHandler.h"
#include "engine/filter/Filter_FormantEngine.h"
#include "engine/filter/Filter_SvfEngine.h"
#include "dsp/filters/QoCutoffGlide.h"
#include "FilterSectionTestSupport.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace filtertest;
using namespace filtersectiontest;

namespace sectiontest
{
constexpr int maxBlock = 256;

struct SectionRig
{
    explicit SectionRig (double rate = 48000.0, int blockSize = maxBlock)
    {
        models.filter.filterMix.value = 1.0f;
        models.filter.svfSmooth.value = 0.0f;
        modSignals.clear();
        section.setScratchBlocks (juce::dsp::AudioBlock<float> (work), juce::dsp::AudioBlock<float> (gateCopy));
        juce::dsp::AudioBlock<float> modBlock (modSignals);
        section.setModSigBlk (modBlock);
        section.prepare ({ rate, (juce::uint32) blockSize, 2 });
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        section.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    /** Runs the signal through the section in blocks; returns the output. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int blockSize = maxBlock)
    {
        return renderInBlocks (section, input, blockSize);
    }

    juce::AudioBuffer<float> renderSilence (int n)
    {
        juce::AudioBuffer<float> silence (2, n);
        silence.clear();
        return render (silence);
    }

    /** Lets the cutoff glide and every ramp settle. */
    void settle() { renderSilence (48000); }

    BlockProcessor processor()
    {
        return [this] (juce::dsp::AudioBlock<float>& block) { section.process (juce::dsp::ProcessContextReplacing<float> (block)); };
    }

    Models models;
    juce::AudioBuffer<float> modSignals { 56, maxBlock }, work { 2, maxBlock }, gateCopy { 2, maxBlock };
    Filter_EngineHandler section { models.filter, models.fx, models.mod, models.seq };
};

juce::AudioBuffer<float> sine (double frequency, double rate, int n, float amplitude = 0.5f)
{
    juce::AudioBuffer<float> buffer (2, n);
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, amplitude * (float) std::sin (2.0 * pi * frequency * i / rate));
    return buffer;
}

/** Largest difference between output and input delayed by `delay`, from sample `from` on. */
float deviationFromDelayedInput (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input, int delay,
                                 int from)
{
    float worst = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = std::max (from, delay); i < output.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (output.getSample (ch, i) - input.getSample (ch, i - delay)));
    return worst;
}

double rms (const juce::AudioBuffer<float>& buffer, int channel, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    return std::sqrt (sum / (to - from));
}

TEST (Filter_EngineHandler, PreparedSectionFiltersItsFirstBlockWithTheStoredType)
{
    SectionRig rig;
    ASSERT_EQ (rig.section.getCurrentType(), 0);
    ASSERT_NE (dynamic_cast<Filter_SvfEngine*> (rig.section.getEngine()), nullptr);

    // A fresh engine's cutoff starts at the bottom of its range: a 10 kHz sine is all but gone.
    rig.models.filter.svfCutoff.value = 1.0f;
    auto input = sine (10000.0, 48000.0, maxBlock);
    auto output = input;
    rig.process (output);
    EXPECT_LT (rms (output, 0, 0, maxBlock), 0.05 * rms (input, 0, 0, maxBlock));
}

TEST (Filter_EngineHandler, ReportedLatencyIsTheDelayOfAnImpulseAtFullMix)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        SectionRig rig (rate);
        rig.models.filter.svfCutoff.value = 1.0f;
        rig.settle();

        // A small impulse keeps the drive stage linear; the delay is the impulse response's
        // centre of gravity (its group delay at low frequencies).
        juce::AudioBuffer<float> impulse (2, 4096);
        impulse.clear();
        impulse.setSample (0, 0, 1.0e-3f);
        impulse.setSample (1, 0, 1.0e-3f);
        const auto out = rig.render (impulse);

        double moment = 0.0, area = 0.0;
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            moment += i * (double) out.getSample (0, i);
            area += out.getSample (0, i);
        }
        EXPECT_NEAR (area, 1.0e-3 * driveZeroGain, 1.0e-7) << "unity DC gain through the drive's slope";
        // The host takes whole samples: the reported latency is the delay truncated.
        const auto delay = moment / area;
        EXPECT_GT (rig.section.getNumLatency(), 0);
        EXPECT_GE (delay, rig.section.getNumLatency());
        EXPECT_LT (delay, rig.section.getNumLatency() + 1);
    }
}

TEST (Filter_EngineHandler, PartialMixesAlignDryWithTheOversampledWet)
{
    // At mix 0.5 the square-root rule gives √0.5 of each; with the dry path delayed like the
    // wet one, the two add in phase: √0.5 · (1 + drive gain), flat through the mid band. A dry
    // path left undelayed would dip by 3 dB at 5 kHz. Both oversampled types: the SVF, and the
    // dual filter with one wide-open SVF.
    for (const int type : { 0, 2 })
    {
        SCOPED_TRACE (testing::Message() << "type " << type);
        SectionRig rig;
        auto& f = rig.models.filter;
        f.svfCutoff.value = 1.0f;
        f.dualSmooth.value = 0.0f;
        f.dualF2.power = false;
        f.filterMix.value = 0.5f;
        f.filterType = type;
        rig.settle();

        const auto aligned = std::sqrt (0.5) * (1.0 + driveZeroGain);
        for (const double frequency : { 100.0, 1000.0, 2000.0, 5000.0 })
        {
            SineRun run;
            run.sampleRate = 48000.0;
            const auto measured = measureSine (rig.processor(), frequency, run);
            EXPECT_NEAR (toDb (std::abs (measured[0]) / aligned), 0.0, 0.1) << frequency << " Hz";
            EXPECT_NEAR (toDb (std::abs (measured[1]) / aligned), 0.0, 0.1) << frequency << " Hz";
        }
    }
}

TEST (Filter_EngineHandler, LatencyAndDryPathFollowEveryTypeSwitch)
{
    // The oversampled types (SVF, dual) add the oversampler's latency, the others none; after each
    // switch the section reports it and delays its dry path by it: at mix 0 (a wet trace of
    // 0.001) the output is the input that many samples late.
    juce::dsp::Oversampling<float> reference (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    const auto oversampled = (int) reference.getLatencyInSamples();
    ASSERT_GT (oversampled, 0);

    struct Row
    {
        int type, latency;
    };
    const Row rows[] = { { 3, 0 }, { 2, oversampled }, { 1, 0 }, { 0, oversampled } };

    SectionRig rig;
    rig.models.filter.filterMix.value = 0.0f;
    for (auto& band : rig.models.filter.xoverBands)
        band.level.value = 0.5f; // 0 dB, as the parameter's default
    EXPECT_EQ (rig.section.getNumLatency(), oversampled) << "the SVF, prepared";

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "type " << row.type);
        rig.models.filter.filterType = row.type;
        rig.settle();
        EXPECT_EQ (rig.section.getCurrentType(), row.type);
        EXPECT_EQ (rig.section.getNumLatency(), row.latency);

        const auto input = sine (700.0, 48000.0, 4096);
        EXPECT_LT (deviationFromDelayedInput (rig.render (input), input, row.latency, 0), 1.0e-3f);
    }
}

TEST (Filter_EngineHandler, MixZeroKeepsATraceOfWetWhilePoweredAndNoneWhenOff)
{
    // Pan hard left puts the wet signal (√2 · drive gain · input) on the left only, so
    // left − right is the wet share alone: √(1e-6) = 0.001 of it while powered, none when off.
    SectionRig rig;
    rig.models.filter.svfCutoff.value = 1.0f;
    rig.models.filter.filterPan.value = 0.0f;
    rig.models.filter.filterMix.value = 0.0f;
    rig.settle();

    const BlockProcessor difference = [&rig] (juce::dsp::AudioBlock<float>& block)
    {
        rig.section.process (juce::dsp::ProcessContextReplacing<float> (block));
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            block.setSample (1, (int) i, block.getSample (0, (int) i) - block.getSample (1, (int) i));
    };

    SineRun run;
    run.sampleRate = 48000.0;
    run.amplitude = 0.01;
    const auto powered = measureSine (difference, 500.0, run);
    EXPECT_NEAR (std::abs (powered[1]), 0.001 * std::sqrt (2.0) * driveZeroGain, 1.0e-6);

    rig.models.filter.filterPower = false;
    rig.settle();
    const auto input = sine (500.0, 48000.0, 4096, 0.01f);
    const auto output = rig.render (input);
    EXPECT_EQ (deviationFromDelayedInput (output, input, rig.section.getNumLatency(), 0), 0.0f)
        << "off: the input, delayed by the section's latency, and nothing else";
}

TEST (Filter_EngineHandler, ClosedGatePassesTheDelayedInputAndKeepsTheTail)
{
    SectionRig open, closing;
    for (auto* rig : { &open, &closing })
    {
        rig->models.filter.svfCutoff.value = 0.5f;
        rig->models.filter.svfReso.value = 0.95f;
        rig->models.filter.svfMorph.value = 0.5f;
        rig->models.fx.mainFilterTrack = 1;
        rig->models.seq.power = true;
        rig->models.seq.trackGates[0].store ({ true, -1 });
        rig->settle();
    }

    // Noise through the open gate, then silence: the resonant band-pass rings on. Closing the
    // gate as the silence starts fades out an input that is silent anyway: the tail is the same.
    const auto noise = makeNoise (2, 4096, 0.1f);
    const auto a = open.render (noise), b = closing.render (noise);
    closing.models.seq.trackGates[0].store ({ false, 0 });
    const auto tailOpen = open.renderSilence (4096), tailClosed = closing.renderSilence (4096);

    EXPECT_GT (rms (tailClosed, 0, 512, 1024), 1.0e-4) << "the engine keeps ringing";
    for (int i = 0; i < 4096; i += 7)
        ASSERT_FLOAT_EQ (tailClosed.getSample (0, i), tailOpen.getSample (0, i)) << i;

    // Closed for good: the section passes its input, delayed by its latency.
    closing.renderSilence (48000);
    const auto input = sine (700.0, 48000.0, 4096);
    EXPECT_LT (deviationFromDelayedInput (closing.render (input), input, closing.section.getNumLatency(), 0), 1.0e-6f);
}

TEST (Filter_EngineHandler, PowerOffCrossfadesToTheInputWithoutADip)
{
    // A steady input: the section passes it with the drive's small gain; switched off, the
    // filtered signal fades out while the delayed input fades in, both from the first sample.
    SectionRig rig;
    juce::AudioBuffer<float> level (2, 48000);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (level.getWritePointer (ch), 0.25f, level.getNumSamples());
    rig.render (level);

    rig.models.filter.filterPower = false;
    const auto out = rig.render (level);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1024; ++i)
            ASSERT_GT (out.getSample (ch, i), 0.245f) << "sample " << i;
    EXPECT_NEAR (out.getSample (0, 47999), 0.25f, 1.0e-6f) << "the input alone once the fade is over";
}

TEST (Filter_EngineHandler, TypeChangesTakeEffectAtTheNextBlockWithoutTheMessageThread)
{
    SectionRig rig;
    rig.models.filter.svfCutoff.value = 0.3f;
    rig.settle();
    const auto svfLatency = rig.section.getNumLatency();
    ASSERT_GT (svfLatency, 0);
    auto* svf = dynamic_cast<Filter_SvfEngine*> (rig.section.getEngine (0));
    ASSERT_NE (svf, nullptr);

    // Formant, as host automation sets it: the next block runs it, allocating nothing.
    rig.models.filter.filterType = 4;
    {
        juce::AudioBuffer<float> block (2, maxBlock);
        block.clear();
        qotest::AllocationCounter counter;
        rig.process (block);
        EXPECT_EQ (counter.getCount(), 0u) << "switching engines allocates nothing";
    }
    EXPECT_EQ (rig.section.getCurrentType(), 4);
    EXPECT_EQ (rig.section.getEngine(), rig.section.getEngine (4));
    EXPECT_NE (dynamic_cast<Filter_FormantEngine*> (rig.section.getEngine (4)), nullptr);
    EXPECT_EQ (rig.section.getNumLatency(), 0) << "the rack sums the new latency";

    // The SVF's open low-pass passed 9 kHz; the vowels' formants all lie below 4 kHz.
    rig.settle();
    const auto input = sine (9000.0, 48000.0, 2048);
    EXPECT_LT (rms (rig.render (input), 0, 1024, 2048), 0.1 * rms (input, 0, 1024, 2048));

    // Types outside 0..5 are ignored.
    for (const int bad : { -1, 6, 1000 })
    {
        rig.models.filter.filterType = bad;
        rig.renderSilence (maxBlock);
        EXPECT_EQ (rig.section.getCurrentType(), 4) << bad;
    }

    // Back to SVF: the same engine, restarted: it glides from the bottom again, with its latency.
    rig.models.filter.filterType = 0;
    rig.renderSilence (32);
    EXPECT_EQ (rig.section.getCurrentType(), 0);
    EXPECT_EQ (rig.section.getEngine(), svf);
    EXPECT_EQ (rig.section.getNumLatency(), svfLatency);
    const auto firstStep = 0.3f * QoCutoffGlide::coefficient (0.0f, 96000.0f);
    const auto hz = 20.0 * std::pow (1100.0, (double) firstStep);
    EXPECT_NEAR (svf->getCore().getG (0), std::tan (pi * hz / 48000.0), 1.0e-5);
}

TEST (Filter_EngineHandler, SwitchingBackRestartsAnEngineAsIfItHadNeverRun)
{
    // One section runs a type on noise, switches away and back; another switches to that type
    // for the first time. At full mix both then sound alike, sample for sample.
    const auto settings = [] (FilterEngineData& f)
    {
        f.resoReso.value = 0.8f;
        f.resoLfoAmount.value = 0.8f;
        f.dualF1.mode = 1;
        f.dualF1.type = 1;
        f.dualF1.reso.value = 0.7f;
        f.dualF1.cutoff.value = 0.5f;
        f.dualF2.reso.value = 0.9f;
        f.dualF2.cutoff.value = 0.6f;
        f.dualF2.morph.value = 0.5f;
        for (auto& band : f.xoverBands)
        {
            band.level.value = 0.5f;
            band.haas.value = 0.5f;
            band.drive.value = 0.3f;
        }
    };

    for (const int type : { 1, 2, 3 })
    {
        SCOPED_TRACE (testing::Message() << "type " << type);
        SectionRig used, fresh;
        for (auto* rig : { &used, &fresh })
            settings (rig->models.filter);

        used.models.filter.filterType = type;
        used.render (makeNoise (2, 8192, 0.5f, 3));
        used.models.filter.filterType = 0;
        used.renderSilence (1024);

        used.models.filter.filterType = type;
        fresh.models.filter.filterType = type;
        const auto input = makeNoise (2, 8192, 0.5f, 4);
        const auto a = used.render (input), b = fresh.render (input);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << ch << ", " << i;
    }
}

TEST (Filter_EngineHandler, ALeftEngineIsClearedAheadWhileAnotherRuns)
{
    // The resonator's strings hold 1.5 s each; once left, the section clears them a share per
    // block (four samples per sample), so that choosing the resonator again does not clear them
    // all in one block. Whatever share is left, restart() clears (see the delay line's tests).
    struct Case
    {
        int gapSamples;
        int blockSize;
        bool clearedAhead;
    };
    const Case cases[] = { { 256, maxBlock, false }, { 17, 17, false }, { 9000, maxBlock, false }, { 17000, 100, false },
                           { 19200, maxBlock, true }, { 19200, 1, true }, { 48000, maxBlock, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "gap " << c.gapSamples << " in blocks of " << c.blockSize);
        SectionRig rig;
        rig.models.filter.filterType = 5;
        rig.render (makeNoise (2, 96000, 0.5f, 6));
        EXPECT_FALSE (rig.section.getEngine (5)->isClearedAhead());
        rig.models.filter.filterType = 0;
        rig.render (makeNoise (2, c.gapSamples, 0.5f, 7), c.blockSize);
        EXPECT_EQ (rig.section.getEngine (5)->isClearedAhead(), c.clearedAhead);
    }
}

long minorFaultsOfThisThread()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

TEST (Filter_EngineHandler, ChoosingATypeAgainFaultsInNoMemory)
{
    // The resonator's five strings hold 1.5 s each. Having run a moment, switched away and
    // chosen again, its restart clears them: on memory never touched since it was sized, that
    // is a page fault per page in one block (about 700 at 48 kHz, milliseconds of audio thread).
    SectionRig rig;
    rig.models.filter.filterType = 5;
    rig.render (makeNoise (2, 2048, 0.5f, 5));
    rig.models.filter.filterType = 0;
    rig.renderSilence (maxBlock);

    rig.models.filter.filterType = 5;
    juce::AudioBuffer<float> block (2, maxBlock);
    block.clear();
    const auto before = minorFaultsOfThisThread();
    rig.process (block);
    EXPECT_EQ (rig.section.getCurrentType(), 5);
    EXPECT_LT (minorFaultsOfThisThread() - before, 16);
}

TEST (Filter_EngineHandler, LongBlocksAreProcessedWhole)
{
    SectionRig whole (48000.0, 64), pieces (48000.0, 64);
    for (auto* rig : { &whole, &pieces })
        rig->models.filter.svfCutoff.value = 0.4f;

    const auto input = makeNoise (2, 1000, 0.3f);
    const auto a = whole.render (input, 1000);
    const auto b = pieces.render (input, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << ch << ", " << i;
}

TEST (Filter_EngineHandler, ProcessAndResetAllocateNothing)
{
    SectionRig rig;
    rig.models.filter.filterMix.value = 0.4f;
    rig.models.fx.mainFilterTrack = 2;
    rig.models.seq.power = true;
    juce::AudioBuffer<float> buffer (2, maxBlock);
    buffer.clear();

    qotest::AllocationCounter counter;
    for (const bool gate : { true, false })
    {
        rig.models.seq.trackGates[1].store ({ gate, 17 });
        rig.process (buffer);
    }
    rig.models.filter.filterPower = false;
    rig.process (buffer);
    rig.section.reset();
    EXPECT_EQ (counter.getCount(), 0u);
}
} // namespace sectiontest

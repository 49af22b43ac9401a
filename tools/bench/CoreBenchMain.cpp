#include "BenchReport.h"
#include "BlockTimer.h"
#include "DefaultStateBench.h"
#include "FullRacksBench.h"
#include "safety/AudioSubject.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <vector>

// Times every DSP core and engine of the subject tables in this process: nanoseconds per stereo
// sample frame at 48 kHz for 64-, 256- and 1024-sample blocks, and the real-time factor; then the
// whole processor in its default state against the SVF engine it runs, and with its racks full.
// --only <text> times just the subjects whose name contains it, --block <n> just that block size
// (for profiling one of them). --render <folder> writes the outputs instead, one raw float file per
// subject and one of the full racks, so that two builds can be compared sample for sample (a
// faster path that must leave the output unchanged).

namespace
{
constexpr double sampleRate = 48000.0;

/** Stereo noise at about -12 dBFS, the same for every subject. */
juce::AudioBuffer<float> makeNoise (int numSamples)
{
    juce::AudioBuffer<float> noise (2, numSamples);
    juce::Random random (2024);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            noise.setSample (ch, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));
    return noise;
}

/** Nanoseconds per sample frame of the subject's process() alone: the best of three runs over
    `seconds` of audio each, after a quarter second of warm-up. Only the process() calls are
    timed, not the copying of the input into the block. */
double timeSubject (const qosubject::AudioSubjectRow& row, int block, double seconds, const juce::AudioBuffer<float>& noise)
{
    juce::ScopedNoDenormals noDenormals;
    auto subject = row.make();
    subject->prepare (sampleRate, block);
    subject->automate (0.5f);

    juce::AudioBuffer<float> work (2, block);
    auto run = [&] (int numBlocks)
    {
        return blocktimer::timeBlocks (work, block, numBlocks, noise,
                                       [&] { subject->process (juce::dsp::AudioBlock<float> (work)); });
    };

    run (juce::jmax (1, (int) (0.25 * sampleRate) / block));
    const auto numBlocks = juce::jmax (1, (int) (seconds * sampleRate) / block);
    auto best = run (numBlocks);
    for (int repeat = 1; repeat < 3; ++repeat)
        best = juce::jmin (best, run (numBlocks));
    return best / ((double) numBlocks * block);
}

juce::String fileNameOf (const char* subject)
{
    return juce::File::createLegalFileName (juce::String (subject).replaceCharacters (" ,<>", "____")) + ".raw";
}

/** The subject's output for `seconds` of the noise in 256-sample blocks, its automation sweeping
    once from 0 to 1, as raw 32-bit floats (left and right interleaved). */
bool renderSubject (const qosubject::AudioSubjectRow& row, const juce::File& file, double seconds, const juce::AudioBuffer<float>& noise)
{
    constexpr int block = 256;
    juce::ScopedNoDenormals noDenormals;
    auto subject = row.make();
    subject->prepare (sampleRate, block);
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;

    juce::AudioBuffer<float> work (2, block);
    const auto numNoiseBlocks = noise.getNumSamples() / block;
    const auto numBlocks = juce::jmax (1, (int) (seconds * sampleRate) / block);
    for (int b = 0; b < numBlocks; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            work.copyFrom (ch, 0, noise, ch, (b % numNoiseBlocks) * block, block);
        subject->automate ((float) b / (float) numBlocks);
        subject->process (juce::dsp::AudioBlock<float> (work));
        for (int i = 0; i < block; ++i)
            for (int ch = 0; ch < 2; ++ch)
                out.writeFloat (work.getSample (ch, i));
    }
    return out.getStatus().wasOk();
}

void timeTable (BenchReport& report, const char* section, const std::vector<qosubject::AudioSubjectRow>& rows,
                const std::vector<int>& blockSizes, double seconds, const juce::AudioBuffer<float>& noise,
                const std::string& only)
{
    for (const auto& row : rows)
        if (only.empty() || std::string (row.name).find (only) != std::string::npos)
            for (const auto block : blockSizes)
            {
                const auto ns = timeSubject (row, block, seconds, noise);
                BenchReport::Row result;
                result.section = section;
                result.subject = row.name;
                result.block = block;
                result.sampleRate = sampleRate;
                result.nsPerSample = ns;
                result.realtimeFactor = BenchReport::realtimeFactorOf (ns, sampleRate);
                report.add (result);
            }
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::string csvPath, only, renderPath;
    double seconds = 2.0;
    std::vector<int> blockSizes { 64, 256, 1024 };
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key = argv[i];
        if (key == "--csv")
            csvPath = argv[i + 1];
        else if (key == "--only")
            only = argv[i + 1];
        else if (key == "--render")
            renderPath = argv[i + 1];
        else if (key == "--block")
            blockSizes = { juce::jlimit (1, 8192, std::atoi (argv[i + 1])) };
        else if (key == "--seconds")
            seconds = juce::jmax (0.05, std::atof (argv[i + 1]));
        else
            std::cerr << "ignoring unknown option " << key << "\n";
    }

    const auto noise = makeNoise ((int) sampleRate);
    if (! renderPath.empty())
    {
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (renderPath);
        auto ok = folder.createDirectory().wasOk();
        for (const auto* rows : { &qosubject::dspCoreSubjects(), &qosubject::engineSubjects() })
            for (const auto& row : *rows)
                if (only.empty() || std::string (row.name).find (only) != std::string::npos)
                    ok = renderSubject (row, folder.getChildFile (fileNameOf (row.name)), seconds, noise) && ok;
        if (only.empty() || std::string (fullracksbench::subject).find (only) != std::string::npos)
            ok = fullracksbench::render (folder.getChildFile (fileNameOf (fullracksbench::subject)), seconds, noise) && ok;
        if (ok)
            return 0;
        std::cerr << "error: cannot render into " << renderPath << "\n";
        return 1;
    }

    BenchReport report;
    timeTable (report, "DSP cores (in process, 48 kHz)", qosubject::dspCoreSubjects(), blockSizes, seconds, noise, only);
    timeTable (report, "Engines (in process, 48 kHz)", qosubject::engineSubjects(), blockSizes, seconds, noise, only);
    if (only.empty() || std::string (defaultstatebench::wholeSubject).find (only) != std::string::npos)
        defaultstatebench::measure (report, blockSizes, seconds, noise);
    if (only.empty() || std::string (fullracksbench::subject).find (only) != std::string::npos)
        fullracksbench::measure (report, blockSizes, seconds, noise);
    report.print();

    if (! csvPath.empty() && ! report.appendCsv (csvPath))
    {
        std::cerr << "error: cannot write " << csvPath << "\n";
        return 1;
    }
    return 0;
}

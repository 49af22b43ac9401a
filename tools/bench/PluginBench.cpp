/*
 * Loads plug-ins through the host kit and reports their cost per sample, their worst blocks while
 * things change, and their memory per instance. measureOurs has to run first: it loads the
 * instance `ours` and saves its default state, which measureOther and measurePeer then time in
 * turns against another plug-in. Rack and single-unit states are made by editing that saved state.
 * The measurements share one input buffer, and a subject that cannot be measured gets a row with a
 * note in place of figures.
 */
#include "PluginBench.h"

#include "HostedState.h"
#include "MemoryProbe.h"
#include "OfflineRenderer.h"
#include "OurUnits.h"
#include "ThreadCpuClock.h"
#include "WhileAudioRuns.h"
#include "support/RackOrderText.h"

#include <functional>

namespace
{
constexpr double benchRate = 48000.0;
constexpr int blockSizes[] = { 64, 256, 1024 };
// Long enough for the processor's start-up timer (300 ms), after which it runs its full road.
constexpr int settleMs = 500;

// The plug-in's FX unit types and modulator slots: the bench is built against the host kit's JUCE,
// so it cannot include the plug-in's own headers that define them.
constexpr int numFxTypes = 43;
// This and the count above must equal the plug-in's own, which the in-process full-racks bench
// takes from its headers; otherwise the two benches would load different racks. OurUnits' table
// numbers the FX types 0 to 42, which makes the same 43.
constexpr int numModSlots = 56;

const char* const costSection = "Plug-ins through the host (48 kHz)";
const char* const glitchSection = "Worst block while things change as an audio thread runs (256-sample blocks; wall and that thread's CPU time)";
const char* const memorySection = "Memory per instance";
const char* const compareSection = "Other plug-ins against our default state, side by side in CPU time (same input and host)";
const char* const peerSection = "Our units alone against their peers, side by side in CPU time (same input and host, 256-sample blocks)";
const char* const oursDefault = "QO-Vorbel4, default state";
// The glitch and peer headings above spell out 256-sample blocks, so they have to change together
// with this value.
constexpr int tableBlock = 256;

/** How long audio runs after each change of a change scenario (the latter half of its blocks
    gives the step's steady block): past the rack's 20 ms hand-over timer, and past building and
    preparing every unit of a full rack on a busy machine's message thread (over 75 ms here). */
constexpr int stepMs = 500;

/** The same input for every plug-in: a detuned saw chord over noise, at about -12 dBFS. */
juce::AudioBuffer<float> makeInput (double seconds)
{
    const auto numSamples = juce::jmax (1024, (int) (seconds * benchRate));
    juce::AudioBuffer<float> buffer (2, numSamples);
    // A fixed seed gives the same noise in each run of the bench, so figures from two runs rest on
    // the same input.
    juce::Random random (17);
    const double freqs[] = { 110.0, 164.81, 220.0, 277.18 };
    double phases[2][4] = {};
    for (int i = 0; i < numSamples; ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            double saw = 0.0;
            for (int v = 0; v < 4; ++v)
            {
                // The left channel is tuned 0.2 % down and the right 0.2 % up, so the two differ:
                // 110 Hz becomes 109.78 Hz and 110.22 Hz.
                phases[ch][v] += freqs[v] * (ch == 0 ? 0.998 : 1.002) / benchRate;
                // Taking off the whole part keeps the phase in 0 to 1, which the next line
                // stretches to a saw between -1 and 1.
                phases[ch][v] -= std::floor (phases[ch][v]);
                saw += 2.0 * phases[ch][v] - 1.0;
            }
            // Four saws reach at most 4 x 0.05 = 0.2 and the noise adds at most 0.05, so the peak
            // stays within 0.25, or about -12 dBFS.
            buffer.setSample (ch, i, 0.05f * (float) saw + 0.05f * (random.nextFloat() * 2.0f - 1.0f));
        }
    return buffer;
}

/** Every FX unit type in the rack, powered (units are on by default): tokens (type + 1) × 10. */
bool fillFxRack (juce::XmlElement& root)
{
    // The element is found by the attribute it carries, not by its tag. When there is none the
    // tree is left as it was.
    auto* fx = hostedstate::findElement (root, [] (const juce::XmlElement& e) { return e.hasAttribute ("F_Z0_b0"); });
    if (fx == nullptr)
        return false;
    fx->setAttribute ("F_Z0_b0", rackorder::fxOrderText (rackorder::idsUpTo (numFxTypes)));
    return true;
}

/** Every modulator slot in the rack, powered: tokens (ModId + 1) × 10 + 1, and the rack on. */
bool fillModRack (juce::XmlElement& root)
{
    auto* mod = hostedstate::findElement (root, [] (const juce::XmlElement& e) { return e.hasTagName ("modmain"); });
    if (mod == nullptr)
        return false;
    mod->setAttribute ("M_Z0_b0", rackorder::modOrderText (rackorder::idsUpTo (numModSlots)));
    mod->setAttribute ("M_Z0_a0", 1);
    return true;
}

bool fillRacks (juce::XmlElement& root)
{
    // The modulator rack is tried only once the FX rack has been filled, so true means that both
    // are full.
    return fillFxRack (root) && fillModRack (root);
}

juce::AudioBuffer<float> headOf (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    // A copy of its own, since the renderer takes a whole buffer. numSamples must not exceed the
    // buffer's length; the caller clamps it.
    juce::AudioBuffer<float> head (buffer.getNumChannels(), numSamples);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        head.copyFrom (ch, 0, buffer, ch, 0, numSamples);
    return head;
}

void loadState (juce::AudioProcessor& plugin, const juce::MemoryBlock& state)
{
    plugin.setStateInformation (state.getData(), (int) state.getSize());
}
} // namespace

// The input is made once, here, and its length sets how long each cost run lasts and how many
// blocks one slice of a side-by-side turn holds.
PluginBench::PluginBench (BenchReport& reportToFill, double secondsPerRun)
    : report (reportToFill), input (makeInput (secondsPerRun))
{
}

std::unique_ptr<juce::AudioPluginInstance> PluginBench::load (const juce::File& bundle, const juce::String& choice, double rate)
{
    // Cleared first, so that a message found here afterwards belongs to this load and not to an
    // earlier one.
    lastError.clear();
    return loader.load (bundle, rate, 1024, lastError, choice);
}

PluginBench::Cost PluginBench::measureCost (juce::AudioPluginInstance& plugin, int block)
{
    OfflineRenderer renderer (plugin, benchRate, block);
    renderer.prepare (settleMs);
    // A quarter of a second, 12000 samples, runs untimed before the measured runs, or the whole
    // input if that is shorter.
    renderer.render (headOf (input, juce::jmin (input.getNumSamples(), (int) (0.25 * benchRate))));

    // The best of three runs for the cost; the worst block of all three.
    auto best = std::numeric_limits<double>::max();
    // The worst values start at zero and grow over all three runs, while the cost keeps the lowest
    // total. A single disturbed run therefore shows in the worst block but not in the cost.
    auto worst = 0.0, worstCpu = 0.0;
    for (int run = 0; run < 3; ++run)
    {
        renderer.render (input);
        best = juce::jmin (best, renderer.getTotalBlockSeconds());
        worst = juce::jmax (worst, renderer.getWorstBlockSeconds());
        worstCpu = juce::jmax (worstCpu, renderer.getWorstBlockCpuSeconds());
    }
    plugin.releaseResources();
    // Seconds become nanoseconds per sample, and microseconds for the blocks: 0.01 s over 480000
    // samples is about 20.8 ns per sample.
    return { best * 1.0e9 / input.getNumSamples(), worst * 1.0e6, worstCpu * 1.0e6 };
}

double PluginBench::timeTurn (juce::AudioPluginInstance& plugin, int block, int slice)
{
    // The CPU clock is read once around the turn, not per block: a reading costs microseconds on
    // some machines, and would weigh on a cheap plug-in more than on a dear one.
    juce::ScopedNoDenormals noDenormals;
    // A mono plug-in gets the left channel only, and a plug-in with more inputs than the two of
    // the input buffer gets silence on the rest.
    const auto mainIn = juce::jmin (plugin.getMainBusNumInputChannels(), input.getNumChannels());
    juce::AudioBuffer<float> work (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), block);
    juce::MidiBuffer midi;
    // The input is cut into slicesPerInput runs of whole blocks, and slice numbers past the last
    // one wrap round to the first. Callers can therefore count upwards without end.
    const auto numBlocks = juce::jmax (1, input.getNumSamples() / block / sidebyside::slicesPerInput);
    const auto first = (slice % sidebyside::slicesPerInput) * numBlocks;
    const auto start = threadCpuSeconds();
    for (int b = first; b < first + numBlocks; ++b)
    {
        // The block is processed in place, so without this the last output would stand in the
        // channels that get no input, such as a side chain.
        work.clear();
        for (int ch = 0; ch < mainIn; ++ch)
            work.copyFrom (ch, 0, input, ch, b * block, block);
        plugin.processBlock (work, midi);
    }
    // The clearing and copying are timed too, in the same way for both sides of a comparison. The
    // divisor is the samples really run, not the length of the input.
    return (threadCpuSeconds() - start) * 1.0e9 / ((double) numBlocks * block);
}

sidebyside::Result PluginBench::sideBySide (const juce::MemoryBlock& oursState, juce::AudioPluginInstance& other,
                                            bool otherIsMono, int block)
{
    // The state goes in before prepare, so the settling time covers the load as well. Since `ours`
    // is left in this state afterwards, each measurement that uses it loads its own first.
    loadState (*ours, oursState);
    OfflineRenderer oursRenderer (*ours, benchRate, block), otherRenderer (other, benchRate, block);
    oursRenderer.prepare (settleMs);
    otherRenderer.prepare (settleMs);

    // Both sides of a round run the same slice of the input; the rounds walk through the slices.
    int slice = 0;
    // Ours reads the slice number without moving it on; only the other's turn advances it. Ours
    // therefore has to come first in a round for both to time the same piece of input.
    auto oursTurn = [&] { return timeTurn (*ours, block, slice); };
    // A mono plug-in's time counts twice, as two instances would be needed for stereo: 15 ns
    // measured becomes 30 ns.
    auto otherTurn = [&] { return (otherIsMono ? 2.0 : 1.0) * timeTurn (other, block, slice++); };
    // One pass through all the slices with the times thrown away, so that both plug-ins have
    // already run the whole input when the counted rounds begin.
    for (int s = 0; s < sidebyside::slicesPerInput; ++s)
    {
        oursTurn();
        otherTurn();
    }
    const auto result = sidebyside::run (sidebyside::defaultRounds, oursTurn, otherTurn);
    ours->releaseResources();
    other.releaseResources();
    return result;
}

// Times `ours` alone in the given state, with the same turns as the side-by-side rounds, so the
// figure is CPU time and can be set beside theirs. `ours` must be loaded.
double PluginBench::medianCost (const juce::MemoryBlock& state)
{
    loadState (*ours, state);
    OfflineRenderer renderer (*ours, benchRate, tableBlock);
    renderer.prepare (settleMs);
    int slice = 0;
    // Here there is no second side, so each turn moves the slice on itself. The first pass over
    // the input is not counted.
    for (int s = 0; s < sidebyside::slicesPerInput; ++s)
        timeTurn (*ours, tableBlock, slice++);
    const auto ns = sidebyside::medianOf (sidebyside::defaultRounds, [&] { return timeTurn (*ours, tableBlock, slice++); });
    ours->releaseResources();
    return ns;
}

void PluginBench::addCostRows (const juce::String& name, juce::AudioPluginInstance& plugin, const char* section)
{
    // Measures the plug-in in whatever state it holds now; the caller loads the state. measureCost
    // prepares and releases it for each block size, so the sizes can follow one another on one
    // instance.
    for (const auto block : blockSizes)
    {
        const auto cost = measureCost (plugin, block);
        BenchReport::Row row;
        row.section = section;
        row.subject = name.toStdString();
        row.block = block;
        row.sampleRate = benchRate;
        row.nsPerSample = cost.nsPerSample;
        row.realtimeFactor = BenchReport::realtimeFactorOf (cost.nsPerSample, benchRate);
        row.worstBlockUs = cost.worstBlockUs;
        row.worstBlockCpuUs = cost.worstBlockCpuUs;
        report.add (row);
    }
}

void PluginBench::addSideBySideRow (const char* section, const juce::String& subject, int block, const sidebyside::Result& result)
{
    BenchReport::Row row;
    row.section = section;
    row.subject = subject.toStdString();
    row.block = block;
    row.sampleRate = benchRate;
    // Without a usable round the result holds no costs, so the row carries only the reason.
    if (result.rounds == 0)
        row.note = "not measured: no round gave both costs";
    else
    {
        row.nsPerSample = result.oursNs;
        row.peerNsPerSample = result.peerNs;
        row.oursOverPeer = result.ratio;
        row.lowestRatio = result.lowest;
        row.highestRatio = result.highest;
        row.note = std::to_string (result.rounds) + " rounds";
    }
    report.add (row);
}

void PluginBench::addStepRow (const juce::String& subject, const stepblocks::Summary& summary)
{
    BenchReport::Row row;
    row.section = glitchSection;
    row.subject = subject.toStdString();
    row.block = tableBlock;
    row.worstBlockUs = summary.worstWallUs;
    row.worstBlockCpuUs = summary.worstCpuUs;
    row.steadyBlockCpuUs = summary.steadyCpuUs;
    // The brackets join the text as a juce::String before it is converted. The note reads, for
    // example, "dearest block while changing 1.85x the steady block's CPU time (step 3, median of
    // 5 repeats)", followed by the same ratio for blocks where nothing changed.
    row.note = ("dearest block while changing " + juce::String (summary.worstRatio, 2) + "x the steady block's CPU time (step "
                + juce::String (summary.worstStep) + ", median of " + juce::String (summary.repeats) + " repeats); where nothing changed, up to "
                + juce::String (summary.unchangedRatio, 2) + "x")
                   .toStdString();
    report.add (row);
}

// A row without figures, so that a subject that was skipped still appears in its section together
// with the reason.
void PluginBench::addNote (const char* section, const juce::String& subject, const juce::String& note)
{
    BenchReport::Row row;
    row.section = section;
    row.subject = subject.toStdString();
    row.note = note.toStdString();
    report.add (row);
}

void PluginBench::measureMemory (const juce::File& bundle, const juce::String& choice, const juce::String& name)
{
    // A first instance stays alive while a second is measured, so the library, the process-wide
    // tables and the host's own one-off costs are not counted as the instance's.
    for (const auto rate : { 48000.0, 192000.0 })
    {
        // A load that fails ends the whole measurement, but the row of a rate already finished
        // stays in the report.
        auto first = load (bundle, choice, rate);
        if (first == nullptr)
            return;
        OfflineRenderer firstRenderer (*first, rate, 512);
        firstRenderer.prepare (0);

        // The order matters: the first instance is prepared, then the peak mark is lowered, then
        // the baseline is read. Reset any earlier, the peak would take in the first instance's
        // preparation.
        const auto canResetPeak = MemoryProbe::resetPeak();
        const auto before = MemoryProbe::take();
        auto second = load (bundle, choice, rate);
        if (second == nullptr)
            return;
        OfflineRenderer renderer (*second, rate, 512);
        renderer.prepare (settleMs);
        // One second at the rate in use, silent beyond the input's end if the input is shorter.
        // The samples are not resampled, so at 192 kHz 192000 of them are wanted.
        juce::AudioBuffer<float> oneSecond (2, (int) rate);
        oneSecond.clear();
        for (int ch = 0; ch < 2; ++ch)
            oneSecond.copyFrom (ch, 0, input, ch, 0, juce::jmin (input.getNumSamples(), (int) rate));
        renderer.render (oneSecond);
        // Read while the second instance is still alive and prepared, so that its memory is in the
        // figures.
        const auto after = MemoryProbe::take();

        BenchReport::Row row;
        row.section = memorySection;
        row.subject = name.toStdString();
        row.block = 512;
        row.sampleRate = rate;
        row.heapKiB = after.heapKiB - before.heapKiB;
        // The peak is set against the resident set before the load: 200000 KiB before and a peak
        // of 260000 KiB give 60000 KiB. Without the reset, the mark could come from earlier work,
        // so no figure is given.
        if (canResetPeak)
            row.peakRssKiB = after.peakRssKiB - before.rssKiB;
        else
            row.note = "peak RSS not measurable here";
        report.add (row);

        second->releaseResources();
        first->releaseResources();
    }
}

// Makes `steps` changes while audio runs and sums up the blocks. `change` gets the step's place in
// its period, so 10 steps with a period of 2 pass 0, 1, 0, 1 and so on, five repeats of each
// change. The summary gets the same period so that it can group the repeats.
stepblocks::Summary PluginBench::blocksOverSteps (juce::AudioPluginInstance& plugin, int steps, int period, const std::function<void (int)>& change)
{
    OfflineRenderer renderer (plugin, benchRate, tableBlock);
    renderer.prepare (settleMs);
    const auto blocks = whileaudioruns::run (plugin, steps, [&] (int step) { change (step % period); }, stepMs, benchRate, tableBlock, input);
    plugin.releaseResources();
    return stepblocks::summarise (blocks, period);
}

void PluginBench::measureRackRebuild (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& fullRack)
{
    // The state held on entry serves as the default and is loaded again at the end, so the plug-in
    // must arrive here in its default state.
    juce::MemoryBlock defaultState;
    plugin.getStateInformation (defaultState);
    const auto summary = blocksOverSteps (plugin, 10, 2, [&] (int change) { loadState (plugin, change == 0 ? fullRack : defaultState); });
    loadState (plugin, defaultState);
    addStepRow ("QO-Vorbel4 FX rack rebuild (full <-> default)", summary);
}

void PluginBench::measureFilterTypeSwitch (juce::AudioPluginInstance& plugin)
{
    auto* type = PluginLoader::findParameterNamed (plugin, "Filter Type");
    if (type == nullptr)
    {
        addNote (glitchSection, "QO-Vorbel4 filter-type switch", "not measured: no parameter \"Filter Type\"");
        return;
    }
    // A host sets parameters between 0 and 1, so six types lie 1/5 apart: 0, 0.2, 0.4, 0.6, 0.8
    // and 1. Eighteen steps go through them three times.
    const auto summary = blocksOverSteps (plugin, 18, 6, [type] (int change) { type->setValueNotifyingHost ((float) change / 5.0f); });
    // Back to the default, because the same instance goes on to the next measurement.
    type->setValueNotifyingHost (type->getDefaultValue());
    addStepRow ("QO-Vorbel4 filter-type switch (all six types)", summary);
}

void PluginBench::measureStateLoads (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& defaultState)
{
    // Full racks, single units and filter types by turns, ten states loaded three times over.
    std::vector<juce::MemoryBlock> states;
    const auto alone = [&] (const char* subject)
    {
        return hostedstate::edit (defaultState, [subject] (juce::XmlElement& root) { return ourunits::runAlone (root, subject); });
    };
    states.push_back (hostedstate::edit (defaultState, fillRacks));
    states.push_back (alone ("QoReverbEngine"));
    states.push_back (alone ("Filter_DualEngine"));
    states.push_back (hostedstate::edit (defaultState, fillFxRack));
    states.push_back (alone ("QoPchShifterEngine"));
    states.push_back (alone ("Filter_FormantEngine"));
    states.push_back (hostedstate::edit (defaultState, fillModRack));
    states.push_back (alone ("QoRingModEngine"));
    states.push_back (alone ("Filter_XoverEngine"));
    states.push_back (defaultState);
    // One empty state drops the whole scenario, since a step that loads nothing would distort its
    // summary.
    for (const auto& state : states)
        if (state.isEmpty())
        {
            addNote (glitchSection, "QO-Vorbel4 30 state loads", "not measured: the state holds no FX rack order or modulation tree");
            return;
        }

    // The period is the number of states, so `change` runs from 0 to 9 and stays a valid index,
    // and each state is loaded three times.
    const auto summary = blocksOverSteps (plugin, 30, (int) states.size(), [&] (int change) { loadState (plugin, states[(size_t) change]); });
    loadState (plugin, defaultState);
    addStepRow ("QO-Vorbel4 30 state loads (racks, units, filter types)", summary);
}

bool PluginBench::measureOurs (const juce::File& bundle)
{
    const juce::String name ("QO-Vorbel4");
    auto plugin = load (bundle, {}, benchRate);
    // A second instance, kept as a member after this method returns, for the median costs below
    // and the later comparisons. The local one takes the cost and glitch runs.
    ours = load (bundle, {}, benchRate);
    if (plugin == nullptr || ours == nullptr)
    {
        addNote (costSection, name, "not loaded: " + lastError);
        ours.reset();
        return false;
    }

    addCostRows (name + " default", *plugin, costSection);

    juce::MemoryBlock defaultState;
    plugin->getStateInformation (defaultState);
    oursDefaultState = defaultState;
    // Each edit starts from the untouched default state, so the three racks do not build on one
    // another. An empty result marks an edit that could not be made.
    const auto fullFx = hostedstate::edit (defaultState, fillFxRack);
    const auto fullMod = hostedstate::edit (defaultState, fillModRack);
    const auto fullRacks = hostedstate::edit (defaultState, fillRacks);

    const std::pair<const juce::MemoryBlock*, const char*> racks[] = {
        { &fullFx, " full FX rack" }, { &fullMod, " full mod rack" }, { &fullRacks, " full racks (FX + mod)" }
    };
    for (const auto& [state, label] : racks)
        if (state->isEmpty())
            addNote (costSection, name + label, "not measured: the state holds no FX rack order or modulation tree");
        else
        {
            loadState (*plugin, *state);
            addCostRows (name + label, *plugin, costSection);
            // Back to the default after each rack, which the rack-rebuild measurement later relies
            // on when it reads the plug-in's state.
            loadState (*plugin, defaultState);
        }
    // fullRacks needs just the two elements that these edits found, so it is not tested
    // separately.
    if (! fullFx.isEmpty() && ! fullMod.isEmpty())
    {
        whole.fullFxNs = medianCost (fullFx);
        whole.fullModNs = medianCost (fullMod);
        whole.fullRacksNs = medianCost (fullRacks);
    }

    if (fullFx.isEmpty())
        addNote (glitchSection, name + " FX rack rebuild", "not measured: the state holds no FX rack order (F_Z0_b0)");
    else
        measureRackRebuild (*plugin, fullFx);
    measureFilterTypeSwitch (*plugin);
    measureStateLoads (*plugin, defaultState);
    // This instance is no longer needed and is freed before the memory measurement loads its own
    // pair.
    plugin.reset();
    measureMemory (bundle, {}, name);
    return true;
}

bool PluginBench::measureOther (const juce::File& bundle, const juce::String& choice)
{
    auto plugin = load (bundle, choice, benchRate);
    const auto label = bundle.getFileName() + (choice.isEmpty() ? juce::String() : " [" + choice + "]");
    if (plugin == nullptr || ours == nullptr)
    {
        addNote (compareSection, label, plugin == nullptr ? "not loaded: " + lastError : juce::String ("not measured: ours not loaded"));
        return false;
    }

    // Built before the plug-in is freed below, because the memory rows still need the name.
    const auto name = plugin->getName() + " (" + plugin->getPluginDescription().pluginFormatName + ")";
    for (const auto block : blockSizes)
        addSideBySideRow (compareSection, juce::String (oursDefault) + " vs " + name, block,
                          sideBySide (oursDefaultState, *plugin, false, block));
    plugin.reset();
    measureMemory (bundle, choice, name);
    return true;
}

bool PluginBench::measurePeer (const juce::File& bundle, const juce::String& choice, const juce::String& ourSubject,
                               const juce::StringArray& settings)
{
    auto plugin = load (bundle, choice, benchRate);
    const auto label = bundle.getFileName() + (choice.isEmpty() ? juce::String() : " [" + choice + "]");
    if (plugin == nullptr)
    {
        addNote (peerSection, label, "not loaded: " + lastError);
        return false;
    }
    // Made afresh from our default state for each peer, so nothing from an earlier pairing is left
    // in it.
    const auto oursAlone = hostedstate::edit (oursDefaultState, [&] (juce::XmlElement& root) { return ourunits::runAlone (root, ourSubject); });
    if (ours == nullptr || oursAlone.isEmpty())
    {
        addNote (peerSection, label, "not measured: no state of ours runs " + ourSubject + " alone");
        return false;
    }

    juce::StringArray shownSettings;
    for (const auto& setting : settings)
    {
        // Split at the last colon, so a parameter's name may hold colons itself: "Env: Mix:50"
        // sets "Env: Mix" to "50".
        const auto name = setting.upToLastOccurrenceOf (":", false, false);
        const auto value = setting.fromLastOccurrenceOf (":", false, false);
        auto* parameter = PluginLoader::findParameterNamed (*plugin, name);
        if (parameter == nullptr)
        {
            addNote (peerSection, label, "not measured: no parameter \"" + name + "\"");
            return false;
        }
        // The plug-in's own parameter turns the text into its 0 to 1 value, so settings are
        // written as the plug-in shows them.
        parameter->setValueNotifyingHost (parameter->getValueForText (value));
        shownSettings.add (name + " " + value);
    }

    // A peer with one input channel runs one channel of the stereo input; two of it would run
    // both, so its cost per stereo sample is twice what one instance takes.
    const auto mono = plugin->getMainBusNumInputChannels() == 1;
    readmetable::Pairing pairing;
    pairing.peer = plugin->getName() + " (" + plugin->getPluginDescription().pluginFormatName
                   + (mono ? ", mono, two instances" : "") + ")"
                   + (shownSettings.isEmpty() ? juce::String() : ", " + shownSettings.joinIntoString (", "));

    // The SVF engine is paired twice: first as our whole default state, then, below, alone like
    // the other units. sideBySide loads the state it is given, so the first pairing leaves nothing
    // behind for the second.
    if (ourSubject == "Filter_SvfEngine")
    {
        pairing.ours = oursDefault;
        pairing.result = sideBySide (oursDefaultState, *plugin, mono, tableBlock);
        addSideBySideRow (peerSection, pairing.ours + " vs " + pairing.peer, tableBlock, pairing.result);
        pairings.push_back (pairing);
    }
    pairing.ours = ourSubject;
    pairing.result = sideBySide (oursAlone, *plugin, mono, tableBlock);
    addSideBySideRow (peerSection, pairing.ours + " vs " + pairing.peer, tableBlock, pairing.result);
    // Stored as well as reported, so the pairing with its peer's name and settings outlives the
    // plug-in, which is freed on return.
    pairings.push_back (pairing);
    return true;
}

#include "PluginBench.h"

#include "MemoryProbe.h"
#include "HostedState.h"
#include "OfflineRenderer.h"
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
constexpr int numModSlots = 56;

const char* const costSection = "Plug-ins through the host (48 kHz)";
const char* const glitchSection = "Worst block while things change (256-sample blocks)";
const char* const memorySection = "Memory per instance";
const char* const compareSection = "Other plug-ins, same input and host (ratio = theirs / ours, default state)";
const char* const peerSection = "Peers of our units, default settings, same input and host (256-sample blocks)";
constexpr int tableBlock = 256;

/** The same input for every plug-in: a detuned saw chord over noise, at about -12 dBFS. */
juce::AudioBuffer<float> makeInput (double seconds)
{
    const auto numSamples = juce::jmax (1024, (int) (seconds * benchRate));
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (17);
    const double freqs[] = { 110.0, 164.81, 220.0, 277.18 };
    double phases[2][4] = {};
    for (int i = 0; i < numSamples; ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            double saw = 0.0;
            for (int v = 0; v < 4; ++v)
            {
                phases[ch][v] += freqs[v] * (ch == 0 ? 0.998 : 1.002) / benchRate;
                phases[ch][v] -= std::floor (phases[ch][v]);
                saw += 2.0 * phases[ch][v] - 1.0;
            }
            buffer.setSample (ch, i, 0.05f * (float) saw + 0.05f * (random.nextFloat() * 2.0f - 1.0f));
        }
    return buffer;
}

/** Every FX unit type in the rack, powered (units are on by default): tokens (type + 1) × 10. */
bool fillFxRack (juce::XmlElement& root)
{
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

juce::AudioBuffer<float> headOf (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    juce::AudioBuffer<float> head (buffer.getNumChannels(), numSamples);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        head.copyFrom (ch, 0, buffer, ch, 0, numSamples);
    return head;
}
} // namespace

PluginBench::PluginBench (BenchReport& reportToFill, double secondsPerRun)
    : report (reportToFill), input (makeInput (secondsPerRun))
{
}

std::unique_ptr<juce::AudioPluginInstance> PluginBench::load (const juce::File& bundle, const juce::String& choice, double rate)
{
    lastError.clear();
    return loader.load (bundle, rate, 1024, lastError, choice);
}

PluginBench::Cost PluginBench::measureCost (juce::AudioPluginInstance& plugin, int block)
{
    OfflineRenderer renderer (plugin, benchRate, block);
    renderer.prepare (settleMs);
    renderer.render (headOf (input, juce::jmin (input.getNumSamples(), (int) (0.25 * benchRate))));

    // The best of three runs for the cost; the worst block of all three.
    auto best = std::numeric_limits<double>::max();
    auto worst = 0.0;
    for (int run = 0; run < 3; ++run)
    {
        renderer.render (input);
        best = juce::jmin (best, renderer.getTotalBlockSeconds());
        worst = juce::jmax (worst, renderer.getWorstBlockSeconds());
    }
    plugin.releaseResources();
    return { best * 1.0e9 / input.getNumSamples(), worst * 1.0e6 };
}

double PluginBench::addCostRows (const juce::String& name, juce::AudioPluginInstance& plugin, const char* section, bool isOurs)
{
    auto tableBlockNs = 0.0;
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
        if (block == tableBlock)
            tableBlockNs = cost.nsPerSample;
        if (isOurs)
            ourNsPerSample[block] = cost.nsPerSample;
        else if (ourNsPerSample.count (block) > 0 && ourNsPerSample[block] > 0.0)
            row.ratio = cost.nsPerSample / ourNsPerSample[block];
        report.add (row);
    }
    return tableBlockNs;
}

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
        auto first = load (bundle, choice, rate);
        if (first == nullptr)
            return;
        OfflineRenderer firstRenderer (*first, rate, 512);
        firstRenderer.prepare (0);

        const auto canResetPeak = MemoryProbe::resetPeak();
        const auto before = MemoryProbe::take();
        auto second = load (bundle, choice, rate);
        if (second == nullptr)
            return;
        OfflineRenderer renderer (*second, rate, 512);
        renderer.prepare (settleMs);
        juce::AudioBuffer<float> oneSecond (2, (int) rate);
        oneSecond.clear();
        for (int ch = 0; ch < 2; ++ch)
            oneSecond.copyFrom (ch, 0, input, ch, 0, juce::jmin (input.getNumSamples(), (int) rate));
        renderer.render (oneSecond);
        const auto after = MemoryProbe::take();

        BenchReport::Row row;
        row.section = memorySection;
        row.subject = name.toStdString();
        row.block = 512;
        row.sampleRate = rate;
        row.heapKiB = after.heapKiB - before.heapKiB;
        if (canResetPeak)
            row.peakRssKiB = after.peakRssKiB - before.rssKiB;
        else
            row.note = "peak RSS not measurable here";
        report.add (row);

        second->releaseResources();
        first->releaseResources();
    }
}

double PluginBench::worstBlockOverSteps (juce::AudioPluginInstance& plugin, int steps, const std::function<void (int)>& betweenSteps)
{
    OfflineRenderer renderer (plugin, benchRate, 256);
    renderer.prepare (settleMs);
    const auto eightBlocks = headOf (input, 8 * 256);
    auto worst = 0.0;
    for (int step = 0; step < steps; ++step)
    {
        betweenSteps (step);
        // Timers that follow the change (rack rebuilds) run before the next blocks, as in a host.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        renderer.render (eightBlocks);
        worst = juce::jmax (worst, renderer.getWorstBlockSeconds());
    }
    plugin.releaseResources();
    return worst * 1.0e6;
}

void PluginBench::measureRackRebuild (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& fullRack)
{
    juce::MemoryBlock defaultState;
    plugin.getStateInformation (defaultState);
    const auto worst = worstBlockOverSteps (plugin, 40, [&] (int step)
    {
        const auto& state = step % 2 == 0 ? fullRack : defaultState;
        plugin.setStateInformation (state.getData(), (int) state.getSize());
    });
    plugin.setStateInformation (defaultState.getData(), (int) defaultState.getSize());

    BenchReport::Row row;
    row.section = glitchSection;
    row.subject = "QO-Vorbel4 FX rack rebuild (full <-> default)";
    row.block = 256;
    row.worstBlockUs = worst;
    report.add (row);
}

void PluginBench::measureFilterTypeSwitch (juce::AudioPluginInstance& plugin)
{
    auto* type = PluginLoader::findParameterNamed (plugin, "Filter Type");
    if (type == nullptr)
    {
        addNote (glitchSection, "QO-Vorbel4 filter-type switch", "not measured: no parameter \"Filter Type\"");
        return;
    }
    const auto worst = worstBlockOverSteps (plugin, 60, [type] (int step)
    {
        type->setValueNotifyingHost ((float) (step % 6) / 5.0f);
    });
    type->setValueNotifyingHost (type->getDefaultValue());

    BenchReport::Row row;
    row.section = glitchSection;
    row.subject = "QO-Vorbel4 filter-type switch (all six types)";
    row.block = 256;
    row.worstBlockUs = worst;
    report.add (row);
}

bool PluginBench::measureOurs (const juce::File& bundle)
{
    const juce::String name ("QO-Vorbel4");
    auto plugin = load (bundle, {}, benchRate);
    if (plugin == nullptr)
    {
        addNote (costSection, name, "not loaded: " + lastError);
        return false;
    }

    addCostRows (name + " default", *plugin, costSection, true);
    whole.defaultNs = ourNsPerSample[tableBlock];

    juce::MemoryBlock defaultState;
    plugin->getStateInformation (defaultState);
    const auto fullFx = hostedstate::edit (defaultState, fillFxRack);
    const auto fullMod = hostedstate::edit (defaultState, fillModRack);
    const auto fullRacks = hostedstate::edit (defaultState, [] (juce::XmlElement& root) { return fillFxRack (root) && fillModRack (root); });

    if (fullFx.isEmpty())
        addNote (costSection, name + " full FX rack", "not measured: the state holds no FX rack order (F_Z0_b0)");
    else
    {
        plugin->setStateInformation (fullFx.getData(), (int) fullFx.getSize());
        addCostRows (name + " full FX rack", *plugin, costSection, false);
        plugin->setStateInformation (defaultState.getData(), (int) defaultState.getSize());
    }

    if (fullMod.isEmpty())
        addNote (costSection, name + " full mod rack", "not measured: the state holds no modulation tree (modmain)");
    else
    {
        plugin->setStateInformation (fullMod.getData(), (int) fullMod.getSize());
        addCostRows (name + " full mod rack", *plugin, costSection, false);
        plugin->setStateInformation (defaultState.getData(), (int) defaultState.getSize());
    }

    if (fullRacks.isEmpty())
        addNote (costSection, name + " full racks", "not measured: the state holds no FX rack order or modulation tree");
    else
    {
        plugin->setStateInformation (fullRacks.getData(), (int) fullRacks.getSize());
        whole.fullRacksNs = addCostRows (name + " full racks (FX + mod)", *plugin, costSection, false);
        plugin->setStateInformation (defaultState.getData(), (int) defaultState.getSize());
    }

    if (fullFx.isEmpty())
        addNote (glitchSection, name + " FX rack rebuild", "not measured: the state holds no FX rack order (F_Z0_b0)");
    else
        measureRackRebuild (*plugin, fullFx);
    measureFilterTypeSwitch (*plugin);
    plugin.reset();
    measureMemory (bundle, {}, name);
    return true;
}

bool PluginBench::measureOther (const juce::File& bundle, const juce::String& choice)
{
    auto plugin = load (bundle, choice, benchRate);
    const auto label = bundle.getFileName() + (choice.isEmpty() ? juce::String() : " [" + choice + "]");
    if (plugin == nullptr)
    {
        addNote (compareSection, label, "not loaded: " + lastError);
        return false;
    }

    const auto name = plugin->getName() + " (" + plugin->getPluginDescription().pluginFormatName + ")";
    addCostRows (name, *plugin, compareSection, false);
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

    juce::StringArray shownSettings;
    for (const auto& setting : settings)
    {
        const auto name = setting.upToLastOccurrenceOf (":", false, false);
        const auto value = setting.fromLastOccurrenceOf (":", false, false);
        auto* parameter = PluginLoader::findParameterNamed (*plugin, name);
        if (parameter == nullptr)
        {
            addNote (peerSection, label, "not measured: no parameter \"" + name + "\"");
            return false;
        }
        parameter->setValueNotifyingHost (parameter->getValueForText (value));
        shownSettings.add (name + " " + value);
    }

    // A peer with one input channel runs one channel of the stereo input; two of it would run
    // both, so its cost per stereo sample is twice what one instance takes.
    const auto mono = plugin->getMainBusNumInputChannels() == 1;
    readmetable::Pairing pairing;
    pairing.ours = ourSubject;
    pairing.peer = plugin->getName() + " (" + plugin->getPluginDescription().pluginFormatName
                   + (mono ? ", mono, two instances" : "") + ")"
                   + (shownSettings.isEmpty() ? juce::String() : ", " + shownSettings.joinIntoString (", "));
    pairing.peerNs = (mono ? 2.0 : 1.0) * measureCost (*plugin, tableBlock).nsPerSample;

    BenchReport::Row row;
    row.section = peerSection;
    row.subject = pairing.peer.toStdString();
    row.block = tableBlock;
    row.sampleRate = benchRate;
    row.nsPerSample = pairing.peerNs;
    row.realtimeFactor = BenchReport::realtimeFactorOf (pairing.peerNs, benchRate);
    row.note = ("peer of " + ourSubject).toStdString();
    report.add (row);

    if (ourSubject == "Filter_SvfEngine")
    {
        whole.filterPeer = pairing.peer;
        whole.filterPeerNs = pairing.peerNs;
    }
    pairings.push_back (pairing);
    return true;
}

/*
 * Implements the host tool's own sub-commands, from listing a plug-in's buses and parameters to
 * rendering, state checks and editor pictures. A command parses its arguments into an Options,
 * loads the bundle through a PluginLoader kept in a local beside the plug-in, prints results on
 * stdout and failures on stderr, and returns 0 or 1. render, roundtrip and fuzzState push audio
 * through an OfflineRenderer, which they prepare before the first render. State travels as an
 * opaque memory block, taken with getState and given back with setStateInformation. snapshot works
 * on the shown editor instead, and demo hands the loaded plug-in to demorun.
 */
#include "HostCommands.h"

#include "AudioFiles.h"
#include "DemoRun.h"
#include "EditorCommands.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "ShownEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// The initialisers are the defaults for options the command line leaves out. A default-constructed
// File means the option was not given, which render and demo test for by comparing with
// juce::File().
struct Options
{
    juce::File bundle;
    double rate = 48000.0;
    int block = 256;
    int settleMs = 500;
    int iterations = 200;
    juce::int64 seed = 1;
    juce::File in, out, outDir, stateIn, stateOut;
    bool zoom = false;
};

// Expects the command in args[0] and the bundle in args[1], then pairs of key and value, so the
// loop starts at 2 and steps by two. A last key with no value is passed over: with three
// arguments, i + 1 is 3 and the body doesn't run.
Options parse (const juce::StringArray& args)
{
    Options o;
    o.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    for (int i = 2; i + 1 < args.size(); i += 2)
    {
        const auto& key = args[i];
        const auto& value = args[i + 1];
        // getChildFile keeps an absolute path as it is and resolves a relative one against the
        // working directory. The path is worked out for each pair, but only the file options use
        // it.
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        // Block size, settling time and iteration count are clamped, so --block 0 becomes 1 and
        // --settle -5 becomes 0. The block size has to stay positive because the renderer's loop
        // advances by it.
        if (key == "--rate")            o.rate = value.getDoubleValue();
        else if (key == "--block")      o.block = juce::jmax (1, value.getIntValue());
        else if (key == "--settle")     o.settleMs = juce::jmax (0, value.getIntValue());
        else if (key == "--iterations") o.iterations = juce::jmax (1, value.getIntValue());
        else if (key == "--seed")       o.seed = value.getLargeIntValue();
        else if (key == "--in")         o.in = file;
        else if (key == "--out")        o.out = file;
        else if (key == "--out-dir")    o.outDir = file;
        else if (key == "--state-in")   o.stateIn = file;
        else if (key == "--state-out")  o.stateOut = file;
        else if (key == "--zoom")       o.zoom = value == "menu";
        else std::cerr << "ignoring unknown option " << key << "\n";
    }
    return o;
}

// On failure this prints the loader's message and returns null, so a caller only has to turn null
// into exit code 1. On success the caller owns the instance.
std::unique_ptr<juce::AudioPluginInstance> loadOrReport (PluginLoader& loader, const Options& o)
{
    juce::String error;
    auto plugin = loader.load (o.bundle, o.rate, o.block, error);
    if (plugin == nullptr)
        std::cerr << "error: " << error << "\n";
    return plugin;
}

// Puts the present channel count beside the default layout's, as the two can differ once a layout
// has been changed or a bus switched off.
juce::String describeBus (const juce::AudioProcessor::Bus& bus, bool isInput)
{
    return juce::String (isInput ? "in  " : "out ") + bus.getName() + " "
         + juce::String (bus.getNumberOfChannels()) + "ch (default "
         + juce::String (bus.getDefaultLayout().size()) + "ch)" + (bus.isEnabled() ? "" : " disabled");
}

/** Four seconds of test material: a detuned saw chord over a noise sweep, with a gentle fade. */
juce::AudioBuffer<float> makeTestSound (double rate)
{
    // At 48000 Hz this makes 192000 samples per channel.
    const auto numSamples = (int) (rate * 4.0);
    juce::AudioBuffer<float> buffer (2, numSamples);
    // The fixed seed gives the same noise on every run, so renders of this sound can be compared.
    juce::Random random (42);
    const double freqs[] = { 110.0, 164.81, 220.0, 277.18 };
    double phases[2][4] = {};
    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = i / (double) numSamples;
        // Each ramp takes a twentieth of the sound, 0.2 s. At t = 0.025 the first factor is 0.5
        // and from t = 0.05 on it is 1; the second factor mirrors this at the end.
        const auto envelope = (float) (juce::jmin (1.0, t * 20.0) * juce::jmin (1.0, (1.0 - t) * 20.0));
        for (int ch = 0; ch < 2; ++ch)
        {
            double saw = 0.0;
            for (int v = 0; v < 4; ++v)
            {
                // Channel 0 is tuned 0.2 % down and channel 1 0.2 % up, so the 110 Hz voice runs
                // at 109.78 and 110.22 Hz. Taking off the floor keeps the phase between 0 and 1,
                // which then maps to a saw between -1 and 1.
                phases[ch][v] += freqs[v] * (1.0 + (ch == 0 ? -0.002 : 0.002)) / rate;
                phases[ch][v] -= std::floor (phases[ch][v]);
                saw += 2.0 * phases[ch][v] - 1.0;
            }
            // The noise level follows half a sine wave, silent at both ends and 0.5 in the middle.
            // Four saws at 0.12 and this noise at 0.2 keep the mix within 0.48 + 0.1 = 0.58, clear
            // of full scale.
            const auto noise = (random.nextFloat() * 2.0f - 1.0f) * (float) (0.5 * std::sin (juce::MathConstants<double>::pi * t));
            buffer.setSample (ch, i, envelope * (0.12f * (float) saw + 0.2f * noise));
        }
    }
    return buffer;
}

juce::MemoryBlock getState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

// Compares only the channels and samples that both buffers have, so a differing length doesn't
// show in the result, and buffers with nothing in common give 0.
float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float worst = 0.0f;
    for (int ch = 0; ch < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++ch)
        for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
            worst = juce::jmax (worst, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return worst;
}
} // namespace

int HostCommands::info (const juce::StringArray& args)
{
    const auto o = parse (args);
    PluginLoader loader;
    auto plugin = loadOrReport (loader, o);
    if (plugin == nullptr)
        return 1;

    std::cout << "name: " << plugin->getName() << "\n";
    std::cout << "format: " << plugin->getPluginDescription().pluginFormatName << "\n";
    std::cout << "accepts midi: " << (plugin->acceptsMidi() ? "yes" : "no") << "\n";
    for (int i = 0; i < plugin->getBusCount (true); ++i)
        std::cout << "bus: " << describeBus (*plugin->getBus (true, i), true) << "\n";
    for (int i = 0; i < plugin->getBusCount (false); ++i)
        std::cout << "bus: " << describeBus (*plugin->getBus (false, i), false) << "\n";

    const auto& params = plugin->getParameters();
    std::cout << "parameters: " << params.size() << "\n";
    for (auto* p : params)
    {
        // The default is JUCE's normalised value from 0 to 1; getText below turns it into what the
        // plug-in would display.
        const auto def = p->getDefaultValue();
        juce::String id;
        // Only hosted parameters carry an ID; for others the column stays empty and the
        // tab-separated layout is kept.
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            id = hosted->getParameterID();
        std::cout << "param\t" << p->getParameterIndex() << "\t" << id << "\t" << p->getName (256) << "\t"
                  << juce::String (def, 6) << "\t[" << p->getText (def, 256) << "]\n";
    }
    return 0;
}

int HostCommands::render (const juce::StringArray& args)
{
    const auto o = parse (args);
    juce::AudioBuffer<float> input;
    double fileRate = o.rate;
    if (! audiofiles::read (o.in, input, fileRate))
    {
        std::cerr << "error: cannot read " << o.in.getFullPathName() << "\n";
        return 1;
    }

    PluginLoader loader;
    auto plugin = loadOrReport (loader, o);
    if (plugin == nullptr)
        return 1;

    // The state goes in before prepare, so the settling time there also covers message-thread work
    // that the restore may have queued.
    if (o.stateIn != juce::File())
    {
        juce::MemoryBlock state;
        if (! o.stateIn.loadFileAsData (state))
        {
            std::cerr << "error: cannot read state " << o.stateIn.getFullPathName() << "\n";
            return 1;
        }
        plugin->setStateInformation (state.getData(), (int) state.getSize());
    }

    OfflineRenderer renderer (*plugin, o.rate, o.block);
    renderer.prepare (o.settleMs);
    const auto output = renderer.render (input);
    plugin->releaseResources();

    if (! audiofiles::writeWav (o.out, output, o.rate))
    {
        std::cerr << "error: cannot write " << o.out.getFullPathName() << "\n";
        return 1;
    }
    // Read after the render, so the file holds the state as the run left it.
    if (o.stateOut != juce::File())
    {
        const auto state = getState (*plugin);
        if (! o.stateOut.replaceWithData (state.getData(), state.getSize()))
        {
            std::cerr << "error: cannot write state " << o.stateOut.getFullPathName() << "\n";
            return 1;
        }
    }

    // The latency is only reported: the output is not shifted by it, and the file starts with the
    // first sample the plug-in gave.
    std::cout << "rendered " << output.getNumSamples() << " samples at " << o.rate << " Hz, block " << o.block
              << ", latency " << plugin->getLatencySamples() << ", worst block "
              << juce::String (renderer.getWorstBlockSeconds() * 1000.0, 3) << " ms -> "
              << o.out.getFullPathName() << "\n";
    return 0;
}

// Gives a second instance the first one's state, then checks two things: that it saves the same
// bytes again, and that both render the test sound alike. The restored state is read before any
// audio runs, so processing can't alter the comparison.
int HostCommands::roundtrip (const juce::StringArray& args)
{
    const auto o = parse (args);
    PluginLoader loader;
    auto first = loadOrReport (loader, o);
    auto second = loadOrReport (loader, o);
    if (first == nullptr || second == nullptr)
        return 1;

    const auto input = makeTestSound (o.rate);
    const auto saved = getState (*first);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    const auto restored = getState (*second);

    OfflineRenderer r1 (*first, o.rate, o.block), r2 (*second, o.rate, o.block);
    r1.prepare (o.settleMs);
    r2.prepare (o.settleMs);
    const auto diff = maxDifference (r1.render (input), r2.render (input));

    std::cout << "state bytes: " << saved.getSize() << " -> " << restored.getSize()
              << (saved == restored ? " (identical)" : " (different)") << "\n";
    std::cout << "render difference: " << diff << "\n";
    // Both checks must hold for exit code 0. The tolerance of 1.0e-6 lies about 120 dB below full
    // scale.
    return (saved == restored && diff < 1.0e-6f) ? 0 : 1;
}

int HostCommands::fuzzState (const juce::StringArray& args)
{
    const auto o = parse (args);
    PluginLoader loader;
    auto plugin = loadOrReport (loader, o);
    if (plugin == nullptr)
        return 1;

    const auto good = getState (*plugin);
    // The damage depends only on this seed and the starting state, so a failing run can be
    // repeated with the same --seed and --iterations.
    juce::Random random (o.seed);
    OfflineRenderer renderer (*plugin, o.rate, o.block);
    renderer.prepare (0);
    // Four silent blocks, 1024 samples at the default block size, make the plug-in process audio
    // under each damaged state.
    juce::AudioBuffer<float> input (2, o.block * 4);
    input.clear();

    for (int i = 0; i < o.iterations; ++i)
    {
        // Each round damages a new copy of the good state, so damage doesn't build up from round
        // to round. The four kinds take turns, 50 rounds each at the default 200.
        juce::MemoryBlock blob (good);
        switch (i % 4)
        {
            case 0: // random bytes
                // nextInt leaves out its upper bound, so the size lies between 1 and 4096 and the
                // blob is not empty.
                blob.setSize ((size_t) random.nextInt (4096) + 1);
                for (size_t b = 0; b < blob.getSize(); ++b)
                    blob[b] = (char) random.nextInt (256);
                break;
            case 1: // truncated
                // The new size runs from 0 to one byte less than the good state, so at least one
                // byte is lost. The jmax keeps the bound positive, which nextInt requires.
                blob.setSize ((size_t) random.nextInt ((int) juce::jmax<size_t> (1, good.getSize())));
                break;
            case 2: // bytes flipped inside the text
                for (int n = 0; n < 16 && blob.getSize() > 0; ++n)
                    blob[(size_t) random.nextInt ((int) blob.getSize())] = (char) random.nextInt (256);
                break;
            default: // attributes swapped for junk values
            {
                // Works on the opening quote of a value: "0.5" becomes "x.5", which is no number,
                // and "1" becomes "-1e39", beyond the range of a float. A value such as "120"
                // turns into "-1e3920".
                auto text = blob.toString();
                text = text.replace ("\"0", "\"x").replace ("\"1", "\"-1e39");
                blob.replaceAll (text.toRawUTF8(), text.getNumBytesAsUTF8());
                break;
            }
        }
        plugin->setStateInformation (blob.getData(), (int) blob.getSize());
        renderer.render (input);
        // Lets work that the restore posted to the message thread run before the next state
        // arrives.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    plugin->setStateInformation (good.getData(), (int) good.getSize());
    std::cout << "survived " << o.iterations << " damaged states\n";
    // Getting here is the test's result, as a crash would have ended the process earlier. What the
    // plug-in made of the damaged states is not compared with anything.
    return 0;
}

int HostCommands::snapshot (const juce::StringArray& args)
{
    const auto o = parse (args);
    PluginLoader loader;
    auto plugin = loadOrReport (loader, o);
    if (plugin == nullptr)
        return 1;

    ShownEditor shown (*plugin);
    auto* editor = shown.getEditor();
    if (editor == nullptr)
        return 1;

    // The hosted editor lives in the plug-in's own native window, so grab the screen area.
    auto* peer = shown.getWindow().getPeer();
    const auto windowId = juce::String::toHexString ((juce::pointer_sized_int) (peer != nullptr ? peer->getNativeHandle() : nullptr));
    juce::ChildProcess grab;
    // import is ImageMagick's screen grabber and takes the X11 window by its hexadecimal ID. The
    // png: prefix fixes the format whatever the file's extension.
    const juce::StringArray command { "import", "-window", "0x" + windowId, "png:" + o.out.getFullPathName() };
    if (! grab.start (command) || ! grab.waitForProcessToFinish (20000) || grab.getExitCode() != 0 || ! o.out.existsAsFile())
    {
        std::cerr << "error: screen grab failed (" << command.joinIntoString (" ") << "): " << grab.readAllProcessOutput() << "\n";
        return 1;
    }

    std::cout << "saved " << o.out.getFullPathName() << "\n";
    // The picture is saved before these checks, so it remains when one fails and shows the editor
    // before any zooming. The chain stops at the first failure, and the zoom runs only with --zoom
    // menu.
    const auto checked = EditorCommands::checkLayout (*editor) && EditorCommands::checkTooltipLine (*editor)
                         && (! o.zoom || EditorCommands::zoomThroughMainMenu (*editor));
    return checked ? 0 : 1;
}

int HostCommands::demo (const juce::StringArray& args)
{
    const auto o = parse (args);
    PluginLoader loader;
    auto plugin = loadOrReport (loader, o);
    if (plugin == nullptr)
        return 1;
    // Without --out-dir the demo's files go to the working directory.
    return demorun::run (*plugin, o.outDir == juce::File() ? juce::File::getCurrentWorkingDirectory() : o.outDir, o.rate, o.block);
}

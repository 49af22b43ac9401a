// The built plug-in in a real host, with the host's bypass switch and in its first 300 ms: what
// comes out unprocessed is the input delayed by exactly the latency the plug-in reports, so that
// the host's compensation lines it up with every other track, and switching the bypass leaves no
// click.
#include "HostedState.h"
#include "PluginLoader.h"
#include "support/RackOrderText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
juce::File bundle;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
/** Audio the start-up gate still passes on unprocessed after the host's first block: 27 more
    whole blocks of the 300 ms. */
constexpr int gateSamples = 27 * blockSize;

struct Setup
{
    const char* name;
    std::vector<int> fxRack; // empty: the default rack
    int latency;             // the filter section's SVF 2, the limiter's 2 ms look-ahead 96
};

const Setup setups[] {
    { "default state", {}, 2 },
    { "limiter in the rack", { 0, 30 }, 98 },
};

/** One instance of the bundle in the setup's state, prepared, and run for one silent block after
    the message loop has turned, so that the host has heard the latency. */
class BypassHost
{
public:
    explicit BypassHost (const Setup& setup)
    {
        juce::String error;
        plugin = loader.load (bundle, rate, blockSize, error);
        if (plugin == nullptr)
            throw std::runtime_error (error.toStdString());

        if (! setup.fxRack.empty())
        {
            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            const auto edited = hostedstate::edit (state, [&setup] (juce::XmlElement& root)
            {
                auto* fx = hostedstate::findTag (root, "fxmain");
                if (fx == nullptr)
                    return false;
                fx->setAttribute ("F_Z0_b0", rackorder::fxOrderText (setup.fxRack));
                return true;
            });
            if (edited.isEmpty())
                throw std::runtime_error ("no document of ours in the host's state");
            plugin->setStateInformation (edited.getData(), (int) edited.getSize());
        }

        plugin->enableAllBuses();
        plugin->setRateAndBufferSizeDetails (rate, blockSize);
        plugin->prepareToPlay (rate, blockSize);

        // The plug-in tells of its latency from its message thread, and an LV2 host reads it
        // after the next block.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        render (std::vector<float> ((size_t) blockSize, 0.0f), [] (int) { return false; });
    }

    int latency() const { return plugin->getLatencySamples(); }

    /** Runs the input (the same on both main channels) block by block, each block bypassed or
        not as bypassedAt says of its first sample; returns the main output. */
    juce::AudioBuffer<float> render (const std::vector<float>& input, const std::function<bool (int)>& bypassedAt)
    {
        auto* bypass = plugin->getBypassParameter();
        if (bypass == nullptr)
            throw std::runtime_error ("the host offers no bypass switch");

        const auto numSamples = (int) input.size();
        juce::AudioBuffer<float> output (2, numSamples);
        juce::AudioBuffer<float> work (juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const auto n = juce::jmin (blockSize, numSamples - start);
            work.setSize (work.getNumChannels(), n, false, false, true);
            work.clear();
            for (int ch = 0; ch < 2; ++ch)
                work.copyFrom (ch, 0, input.data() + start, n);

            bypass->setValueNotifyingHost (bypassedAt (start) ? 1.0f : 0.0f);
            plugin->processBlock (work, midi);

            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, work, ch, 0, n);
        }
        return output;
    }

private:
    PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

std::vector<float> click (int length, int at)
{
    std::vector<float> signal ((size_t) length, 0.0f);
    signal[(size_t) at] = 1.0f;
    return signal;
}

/** Where the output differs from the input delayed by latency, over [from, to) on both
    channels; -1 when nowhere. */
int firstMismatch (const juce::AudioBuffer<float>& output, const std::vector<float>& input, int latency, int from, int to)
{
    for (int i = from; i < to; ++i)
    {
        const auto expected = i >= latency ? input[(size_t) (i - latency)] : 0.0f;
        for (int ch = 0; ch < 2; ++ch)
            if (output.getSample (ch, i) != expected)
                return i;
    }
    return -1;
}

float largestStep (const float* samples, int from, int to)
{
    float largest = 0.0f;
    for (int i = juce::jmax (1, from); i < to; ++i)
        largest = juce::jmax (largest, std::abs (samples[i] - samples[i - 1]));
    return largest;
}
} // namespace

TEST (HostedBypass, ClickComesOutTheReportedLatencyLaterWhileBypassed)
{
    for (const auto& setup : setups)
    {
        SCOPED_TRACE (setup.name);
        BypassHost host (setup);
        EXPECT_EQ (host.latency(), setup.latency);

        // Past the start-up gate, so that the host's bypass alone decides.
        const auto input = click ((int) rate, (int) (0.7 * rate));
        const auto output = host.render (input, [] (int) { return true; });
        EXPECT_EQ (firstMismatch (output, input, host.latency(), 0, output.getNumSamples()), -1);
    }
}

TEST (HostedBypass, ClickComesOutTheReportedLatencyLaterWhileTheStartUpGateIsClosed)
{
    for (const auto& setup : setups)
    {
        SCOPED_TRACE (setup.name);
        BypassHost host (setup);
        EXPECT_EQ (host.latency(), setup.latency);

        const auto input = click (gateSamples, 5000);
        const auto output = host.render (input, [] (int) { return false; });
        EXPECT_EQ (firstMismatch (output, input, host.latency(), 0, gateSamples), -1);
    }
}

TEST (HostedBypass, SwitchingTheBypassLeavesNoStepLargerThanTheSignalsOwn)
{
    // A sine whose period fits no block, switched into bypass and back twice after the gate has
    // opened. Around every switch the output moves no more from one sample to the next than the
    // input does, or than the processed output does away from the switches (its gain may differ
    // from the input's).
    const auto length = (int) (3.0 * rate);
    std::vector<float> input ((size_t) length);
    for (int i = 0; i < length; ++i)
        input[(size_t) i] = 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 441.3 * i / rate);

    const int switches[] { (int) (0.9 * rate), (int) (1.4 * rate), (int) (1.9 * rate), (int) (2.4 * rate) };
    const auto bypassedAt = [&switches] (int sample)
    {
        auto on = false;
        for (const auto at : switches)
            on = sample >= at ? ! on : on;
        return on;
    };

    for (const auto& setup : setups)
    {
        SCOPED_TRACE (setup.name);
        BypassHost host (setup);
        const auto output = host.render (input, bypassedAt);

        // Steady processing: after the gate and the start-up fade, before the first switch.
        const auto steadyFrom = (int) (0.5 * rate);
        const auto* left = output.getReadPointer (0);
        const auto allowed = juce::jmax (largestStep (input.data(), 0, length), largestStep (left, steadyFrom, switches[0] - blockSize));

        for (const auto at : switches)
        {
            const auto blockStart = at / blockSize * blockSize + (at % blockSize == 0 ? 0 : blockSize);
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_LE (largestStep (output.getReadPointer (ch), blockStart - blockSize, blockStart + (int) (0.05 * rate)), allowed * 1.001f)
                    << "switch at " << at;
        }
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    if (argc != 2)
    {
        std::cerr << "usage: qo_host_bypass <bundle> [gtest options]\n";
        return 2;
    }
    bundle = juce::File (juce::String::fromUTF8 (argv[1]));
    return RUN_ALL_TESTS();
}

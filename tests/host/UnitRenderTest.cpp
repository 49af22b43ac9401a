// The built plug-in in a real host, driven the way hosts export offline: a state is loaded and
// rendered at once, as fast as possible, without the message loop turning between the load and
// the render or during it. Whatever the audio does must already be right then.
#include "HostedState.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "support/RackOrderText.h"
#include "support/SvfEngineFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{
juce::File bundle;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
/** The start-up gate passes 300 ms untouched: 28 whole blocks, and the 29th opens it. */
constexpr int untouchedSamples = 28 * blockSize;
constexpr int firstProcessedSample = 29 * blockSize;

using Edit = std::function<void (juce::XmlElement& root)>;

/** A fresh instance of the bundle, prepared without the message loop turning. */
class HostedPlugin
{
public:
    HostedPlugin()
    {
        juce::String error;
        plugin = loader.load (bundle, rate, blockSize, error);
        if (plugin == nullptr)
            throw std::runtime_error (error.toStdString());
        renderer = std::make_unique<OfflineRenderer> (*plugin, rate, blockSize);
        renderer->prepare (0);
    }

    /** Loads the instance's own state with our document edited, as a host restores a project. */
    void loadEdited (const Edit& editFn)
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        const auto edited = hostedstate::edit (state, [&editFn] (juce::XmlElement& root)
        {
            editFn (root);
            return true;
        });
        ASSERT_FALSE (edited.isEmpty()) << "no document of ours in the host's state";
        plugin->setStateInformation (edited.getData(), (int) edited.getSize());
    }

    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input)
    {
        return renderer->render (input, OfflineRenderer::MessageLoop::untouched);
    }

    /** A parameter as the plug-in itself saves it. */
    double savedParameter (const char* id) const
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        const auto document = hostedstate::document (state);
        return document != nullptr ? document->getDoubleAttribute (id, -1.0) : -1.0;
    }

private:
    PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<OfflineRenderer> renderer;
};

/** Sets a property of the named state tree (a child of the document's root). */
void setTreeProperty (juce::XmlElement& root, const char* tree, const char* property, const juce::var& value)
{
    auto* element = hostedstate::findTag (root, tree);
    ASSERT_NE (element, nullptr) << tree;
    element->setAttribute (property, value.toString());
}

/** Sets a property of a rack unit's node in its rack's tree ("fxmain" or "modmain", the node
    named by the unit's parameter head), creating the node when the state has none. */
void setUnitProperty (juce::XmlElement& root, const char* head, const char* letterAndDigit, double value,
                      const char* rackTree = "fxmain")
{
    auto* rack = hostedstate::findTag (root, rackTree);
    ASSERT_NE (rack, nullptr);
    auto* unit = rack->getChildByName (head);
    if (unit == nullptr)
        unit = rack->createNewChildElement (head);
    unit->setAttribute (juce::String (head) + letterAndDigit, value);
}

/** The same white noise on both channels. */
juce::AudioBuffer<float> monoNoise (double seconds, float level)
{
    const auto n = (int) (seconds * rate);
    juce::AudioBuffer<float> buffer (2, n);
    juce::Random random (23);
    for (int i = 0; i < n; ++i)
    {
        const auto x = level * (2.0f * random.nextFloat() - 1.0f);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    return buffer;
}

double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;
    for (int i = start; i < start + length; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    return std::sqrt (sum / juce::jmax (1, length));
}

/** One channel through a fourth-order band-pass around centre: two passes of the textbook
    constant-peak biquad band-pass of Q 2. */
juce::AudioBuffer<float> band (const juce::AudioBuffer<float>& buffer, int channel, double centre)
{
    const auto w = juce::MathConstants<double>::twoPi * centre / rate;
    const auto alpha = std::sin (w) / (2.0 * 2.0);
    const auto a0 = 1.0 + alpha;
    const double b[] = { alpha / a0, 0.0, -alpha / a0 }, a[] = { -2.0 * std::cos (w) / a0, (1.0 - alpha) / a0 };

    juce::AudioBuffer<float> out (1, buffer.getNumSamples());
    out.copyFrom (0, 0, buffer, channel, 0, buffer.getNumSamples());
    for (int pass = 0; pass < 2; ++pass)
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            const double x = out.getSample (0, i);
            const auto y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            out.setSample (0, i, (float) y);
        }
    }
    return out;
}

double toDb (double ratio) { return 20.0 * std::log10 (juce::jmax (ratio, 1.0e-12)); }

TEST (HostedOfflineRender, LoadedStateIsRenderedFromTheFirstBlockAfterTheStartUpGate)
{
    // SVF low-pass realised at 1 kHz (mapped 500 Hz); the utility unit after it, panned hard
    // right: its left output is silence.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        root.setAttribute ("A1_a0", (double) filtersectiontest::cutoffPositionFor (500.0, rate));
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 0, 34 }));
        setUnitProperty (root, "F_I0_", "d0", 1.0);
    });

    const auto input = monoNoise (10.0, 0.25f);
    const auto output = host.render (input);

    // Untouched while the gate is closed.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < untouchedSamples; ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i)) << "sample " << i;

    // The utility is in the chain from the first processed block: the pan has begun to move.
    EXPECT_LT (rms (output, 0, firstProcessedSample, blockSize), 0.95 * rms (output, 1, firstProcessedSample, blockSize));

    // From half a second on, in every half second: filtered at 1 kHz, left silent.
    const auto lowIn = band (input, 1, 150.0), highIn = band (input, 1, 8000.0);
    const auto lowOut = band (output, 1, 150.0), highOut = band (output, 1, 8000.0);
    const auto window = (int) (0.5 * rate);
    for (int start = window; start + window <= input.getNumSamples(); start += window)
    {
        const auto when = juce::String (start / rate, 1) + " s";
        EXPECT_NEAR (toDb (rms (lowOut, 0, start, window) / rms (lowIn, 0, start, window)), 0.0, 1.0) << when;
        EXPECT_LT (toDb (rms (highOut, 0, start, window) / rms (highIn, 0, start, window)), -25.0) << when;
        EXPECT_LT (rms (output, 0, start, window), 1.0e-3 * rms (output, 1, start, window)) << when;
    }
}

TEST (HostedOfflineRender, StepSequencerOpensTheFilterOnEveryOtherStep)
{
    // SVF low-pass realised at 1 kHz; the first step sequencer, alone in the modulation rack,
    // plays steps 0 and 1 with values 0 and 1, one per half bar (1 s at the 120 bpm of a host
    // without transport), and pushes the cutoff to its top at full depth on step 1. The steps
    // count from the first processed block; the 8 kHz band is shut on step 0 and open on step 1.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        root.setAttribute ("A1_a0", (double) filtersectiontest::cutoffPositionFor (500.0, rate));
        setTreeProperty (root, "filtermain", "A1_a1", 25);
        setTreeProperty (root, "filtermain", "A1_a2", 1.0);
        setTreeProperty (root, "modmain", "M_Z0_b0", rackorder::modOrderText ({ 24 }));
        // Range 0..1, half-bar steps, step values 0 and 1.
        const std::pair<const char*, double> stepSeqProperties[] = { { "d0", 0.0 }, { "e0", 1.0 }, { "j0", 8.0 },
                                                                     { "l0", 0.0 }, { "l1", 1.0 } };
        for (const auto& [letter, value] : stepSeqProperties)
            setUnitProperty (root, "M_E0_", letter, value, "modmain");
    });

    const auto input = monoNoise (6.5, 0.25f);
    const auto output = host.render (input);

    const auto highIn = band (input, 1, 8000.0), highOut = band (output, 1, 8000.0);
    const auto window = (int) (0.6 * rate);
    for (int step = 0; step < 6; ++step)
    {
        const auto start = firstProcessedSample + (int) ((step + 0.2) * rate);
        const auto gainDb = toDb (rms (highOut, 0, start, window) / rms (highIn, 0, start, window));
        if (step % 2 == 0)
            EXPECT_LT (gainDb, -25.0) << "step " << step;
        else
            EXPECT_NEAR (gainDb, 0.0, 3.0) << "step " << step;
    }
}

/** RT60 in seconds of one channel from start on: Schroeder's backward-integrated energy, the
    line through its -5 and -25 dB points extended to -60 dB. */
double rt60Seconds (const juce::AudioBuffer<float>& buffer, int channel, int start)
{
    std::vector<double> tail ((size_t) (buffer.getNumSamples() - start));
    double sum = 0.0;
    for (size_t i = tail.size(); i-- > 0;)
    {
        const double x = buffer.getSample (channel, start + (int) i);
        sum += x * x;
        tail[i] = sum;
    }
    const auto crossing = [&tail] (double db)
    {
        const auto level = tail[0] * std::pow (10.0, db / 10.0);
        return (double) (std::find_if (tail.begin(), tail.end(), [level] (double e) { return e < level; }) - tail.begin());
    };
    return 3.0 * (crossing (-25.0) - crossing (-5.0)) / rate;
}

TEST (HostedOfflineRender, PlateReverbTailLengthensWithItsDecay)
{
    // The plate reverb alone in the rack, fully wet, high damping off; a click just after the
    // start-up gate. Its tail must decay, and the more slowly the higher the decay control.
    double previous = 0.0;
    for (const auto decay : { 0.1, 0.35, 0.6 })
    {
        SCOPED_TRACE (decay);
        HostedPlugin host;
        host.loadEdited ([decay] (juce::XmlElement& root)
        {
            setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 31 }));
            setUnitProperty (root, "F_H0_", "a0", 1.0);
            setUnitProperty (root, "F_H0_", "h0", 1.0);
            setUnitProperty (root, "F_H0_", "d0", 0.0);
            setUnitProperty (root, "F_H0_", "i0", decay);
        });

        juce::AudioBuffer<float> input (2, firstProcessedSample + (int) (5.0 * rate));
        input.clear();
        const auto click = firstProcessedSample + blockSize;
        input.setSample (0, click, 1.0f);
        input.setSample (1, click, 1.0f);
        const auto output = host.render (input);

        const auto early = rms (output, 0, click, (int) (0.5 * rate));
        const auto late = rms (output, 0, output.getNumSamples() - (int) (0.5 * rate), (int) (0.5 * rate));
        EXPECT_GT (early, 1.0e-4);
        EXPECT_LT (late, 0.5 * early) << "the tail decays";

        const auto rt60 = rt60Seconds (output, 0, click);
        EXPECT_GT (rt60, previous);
        previous = rt60;
    }
}

TEST (HostedOfflineRender, MasterLockHoldsWhenTheHostProcessesBeforeItsFirstLoad)
{
    HostedPlugin host;
    host.render (monoNoise (32.0 / rate, 0.0f));

    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "maintree", "lock", 1);
        root.setAttribute ("A0_h0", 0.2);
    });
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "maintree", "lock", 0);
        root.setAttribute ("A0_h0", 0.9);
    });

    EXPECT_NEAR (host.savedParameter ("A0_h0"), 0.2, 1.0e-6) << "the first load took the lock";
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    if (argc != 2)
    {
        std::cerr << "usage: qo_host_unit_render <bundle> [gtest options]\n";
        return 2;
    }
    bundle = juce::File (juce::String::fromUTF8 (argv[1]));
    return RUN_ALL_TESTS();
}

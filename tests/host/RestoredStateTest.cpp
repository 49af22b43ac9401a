// The built plug-in in a real host: an instance set up live and a fresh instance given the live
// one's saved state play the same input the same way, once start-up transients have passed.
// That is what a user hears when a saved project is opened again. And a freshly loaded instance
// tells its host of a change only while its defaults settle, not again and again.
#include "HostedState.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "support/SameSoundCases.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
juce::File bundle;

constexpr int blockSize = 512;

/** A fresh instance of the bundle, prepared without the message loop turning. */
class HostedPlugin
{
public:
    HostedPlugin()
    {
        juce::String error;
        plugin = loader.load (bundle, samesound::rate, blockSize, error);
        if (plugin == nullptr)
            throw std::runtime_error (error.toStdString());
        renderer = std::make_unique<OfflineRenderer> (*plugin, samesound::rate, blockSize);
        renderer->prepare (0);
    }

    juce::AudioProcessor& processor() { return *plugin; }

    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input)
    {
        return renderer->render (input, OfflineRenderer::MessageLoop::untouched);
    }

private:
    PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<OfflineRenderer> renderer;
};

TEST (HostedRestoredState, AFreshInstanceGivenTheLiveStatePlaysTheSame)
{
    // Each case's live instance is set up, plays, and has its state saved, as a host saves a
    // project; a fresh instance is given that state and plays the same input.
    const auto input = samesound::stereoNoise();
    for (const auto& c : samesound::cases())
    {
        SCOPED_TRACE (c.name);
        juce::MemoryBlock state;
        juce::AudioBuffer<float> live;
        {
            HostedPlugin plugin;
            if (c.setParameters)
                c.setParameters (plugin.processor());
            if (c.editState)
                ASSERT_TRUE (hostedstate::loadEdited (plugin.processor(), [&c] (juce::XmlElement& root)
                {
                    c.editState (root);
                    return true;
                }));
            live = plugin.render (input);
            plugin.processor().getStateInformation (state);
        }

        HostedPlugin restored;
        restored.processor().setStateInformation (state.getData(), (int) state.getSize());
        samesound::expectSameSound (c, "restored", live, restored.render (input));
    }
}

TEST (HostedRestoredState, AFreshInstanceFlipsItsChangeMarkerOnAndBackOnly)
{
    // The change marker flips once a second for one changed data model at a time: the defaults
    // pushed through the host parameters changed the filter's and the sequencer's, so it goes to
    // 1 and back to 0 and then rests. Read half way between the one-second ticks.
    PluginLoader loader;
    juce::String error;
    const auto plugin = loader.load (bundle, samesound::rate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;
    const auto loaded = juce::Time::getMillisecondCounterHiRes();

    std::vector<double> seen;
    for (const auto at : { 500.0, 1500.0, 2500.0, 3500.0, 4500.0 })
    {
        const auto wait = loaded + at - juce::Time::getMillisecondCounterHiRes();
        if (wait > 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) wait);
        seen.push_back (hostedstate::savedAttribute (*plugin, "QOVORBEL4", "dummy").getDoubleValue());
    }
    EXPECT_EQ (seen, (std::vector<double> { 0.0, 1.0, 0.0, 0.0, 0.0 }));
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    if (argc != 2)
    {
        std::cerr << "usage: qo_host_restored_state <bundle> [gtest options]\n";
        return 2;
    }
    bundle = juce::File (juce::String::fromUTF8 (argv[1]));
    return RUN_ALL_TESTS();
}

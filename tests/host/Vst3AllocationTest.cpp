// The built VST3 allocates nothing while its process call runs. JUCE's host sets the plug-in up;
// the test then calls the plug-in's own IAudioProcessor::process with buffers it prepared
// itself, so that only the plug-in's side of the call (JUCE's VST3 wrapper and our processor)
// is counted, on the calling thread, once the start-up gate has opened and the plug-in's message
// thread has settled.
#include "PluginLoader.h"
#include "support/AllocationCounter.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
juce::File bundle;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

/** The plug-in's component, as JUCE's host holds it. */
struct ComponentFinder : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
    Steinberg::Vst::IComponent* component = nullptr;
};

/** One block's worth of host buffers for the plug-in's buses: stereo main input, mono
    side-chain, stereo output. */
struct HostBuffers
{
    HostBuffers()
    {
        for (auto* channel : { &mainIn[0], &mainIn[1], &sidechainIn[0], &mainOut[0], &mainOut[1] })
            channel->assign (blockSize, 0.0f);
        for (int i = 0; i < blockSize; ++i)
            mainIn[0][(size_t) i] = mainIn[1][(size_t) i] = 0.25f * (float) std::sin (0.05 * i);

        for (size_t ch = 0; ch < 2; ++ch)
        {
            mainInPointers[ch] = mainIn[ch].data();
            mainOutPointers[ch] = mainOut[ch].data();
        }
        sidechainPointers[0] = sidechainIn[0].data();

        inputs[0].numChannels = 2;
        inputs[0].channelBuffers32 = mainInPointers.data();
        inputs[1].numChannels = 1;
        inputs[1].channelBuffers32 = sidechainPointers.data();
        outputs[0].numChannels = 2;
        outputs[0].channelBuffers32 = mainOutPointers.data();

        data.processMode = Steinberg::Vst::kRealtime;
        data.symbolicSampleSize = Steinberg::Vst::kSample32;
        data.numSamples = blockSize;
        data.numInputs = 2;
        data.inputs = inputs.data();
        data.numOutputs = 1;
        data.outputs = outputs.data();
    }

    std::array<std::vector<float>, 2> mainIn, mainOut;
    std::array<std::vector<float>, 1> sidechainIn;
    std::array<float*, 2> mainInPointers {}, mainOutPointers {};
    std::array<float*, 1> sidechainPointers {};
    std::array<Steinberg::Vst::AudioBusBuffers, 2> inputs {};
    std::array<Steinberg::Vst::AudioBusBuffers, 1> outputs {};
    Steinberg::Vst::ProcessData data;
};
} // namespace

TEST (HostedVst3Allocations, ThePluginsProcessCallAllocatesNothingInSteadyState)
{
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (bundle, rate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;
    plugin->enableAllBuses();
    plugin->setRateAndBufferSizeDetails (rate, blockSize);
    plugin->prepareToPlay (rate, blockSize);

    ComponentFinder finder;
    plugin->getExtensions (finder);
    ASSERT_NE (finder.component, nullptr);
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor (finder.component);
    ASSERT_TRUE (processor);

    HostBuffers buffers;
    const auto processBlocks = [&] (int count)
    {
        for (int b = 0; b < count; ++b)
            ASSERT_EQ (processor->process (buffers.data), Steinberg::kResultOk);
    };

    // Half a second: the start-up gate opens and the load fade ends; the message loop turns
    // meanwhile, as a host's would.
    for (int b = 0; b < 6; ++b)
    {
        processBlocks (8);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    qotest::AllocationCounter counter;
    processBlocks (200);
    EXPECT_EQ (counter.getCount(), 0u) << "allocations in 200 blocks";
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    if (argc != 2)
    {
        std::cerr << "usage: qo_host_vst3_allocations <VST3 bundle> [gtest options]\n";
        return 2;
    }
    bundle = juce::File (juce::String::fromUTF8 (argv[1]));
    return RUN_ALL_TESTS();
}

// Settings reached live and the same settings saved as a whole-plug-in preset and loaded into a
// fresh instance play the same input the same way once start-up transients have passed. The
// preset goes the editor's road through the processor: named, written to a ".qovorb4" file in
// the default text form, parsed from the file and loaded under the file's name.
#include "processor/PluginProcessor.h"
#include "support/SameSoundCases.h"

#include <gtest/gtest.h>

#include <memory>

namespace wholepresetsoundtest
{
constexpr int blockSize = 512;

/** A processor prepared as a host prepares it. */
struct Instance
{
    Instance() { processor.prepareToPlay (samesound::rate, blockSize); }

    /** Loads the instance's own state with the document edited, as a host restores a project. */
    void loadEdited (const std::function<void (juce::XmlElement&)>& edit)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        const auto document = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        ASSERT_NE (document, nullptr);
        edit (*document);
        juce::AudioProcessor::copyXmlToBinary (*document, state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
    }

    /** Block by block over the main channels, the side-chain silent. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> output (2, input.getNumSamples()), block (3, blockSize);
        juce::MidiBuffer midi;
        for (int start = 0; start < input.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, input.getNumSamples() - start);
            block.setSize (3, length, false, false, true);
            block.clear();
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, input, ch, start, length);
            processor.processBlock (block, midi);
            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, block, ch, 0, length);
        }
        return output;
    }

    QOVorbel4AudioProcessor processor;
};

TEST (WholePresetSound, APresetLoadedIntoAFreshInstancePlaysLikeTheLiveOne)
{
    const juce::TemporaryFile presetFile (".qovorb4");
    const auto presetName = presetFile.getFile().getFileNameWithoutExtension();
    const auto input = samesound::stereoNoise();

    for (const auto& c : samesound::cases())
    {
        SCOPED_TRACE (c.name);
        juce::AudioBuffer<float> live;
        {
            Instance instance;
            if (c.setParameters)
                c.setParameters (instance.processor);
            if (c.editState)
                instance.loadEdited (c.editState);
            live = instance.render (input);

            instance.processor.setPresetName (presetName);
            ASSERT_TRUE (instance.processor.getXmlStateForSaveingPreset ({}).writeTo (presetFile.getFile()));
        }

        Instance loaded;
        const auto document = juce::XmlDocument (presetFile.getFile()).getDocumentElement();
        ASSERT_NE (document, nullptr);
        loaded.processor.loadStateFromXML (document.get(), false, presetName);
        samesound::expectSameSound (c, "preset", live, loaded.render (input));
    }
}
} // namespace wholepresetsoundtest

// The LV2 bundle's generated Turtle, read as a host reads it: every choice a discrete parameter
// lists selects, when a host sets its value through the LV2, the value whose text the plug-in
// itself gives as the choice's label (the plug-in's text read through its VST3, whose host
// interface asks the plug-in for it); and no preset shows up nameless.
#include "HostedState.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Both stay empty until main fills them in from the command line, just before the tests run.
juce::File lv2Bundle, vst3Bundle;

constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// The value is in the parameter's plain units, as the Turtle gives it, not normalised to 0..1.
struct ScalePoint
{
    juce::String label;
    double value;
};

// The id is what follows "plug:" and finds the parameter in the LV2; the name finds the same
// parameter in the VST3.
struct ListedParameter
{
    juce::String id, name;
    double minimum = 0.0, maximum = 1.0;
    std::vector<ScalePoint> choices;
};

/** The text between the first quote after key and the next quote. */
juce::String quotedAfter (const juce::String& text, const juce::String& key)
{
    // A missing key yields an empty string rather than an error, so callers have to check for one.
    return text.fromFirstOccurrenceOf (key, false, false).fromFirstOccurrenceOf ("\"", false, false)
               .upToFirstOccurrenceOf ("\"", false, false);
}

// Reads the number that leads the text after key and ignores what follows it, so " 5.0 ;" gives 5.
// A missing key gives 0.
double numberAfter (const juce::String& text, const juce::String& key)
{
    return text.fromFirstOccurrenceOf (key, false, false).trimStart().getDoubleValue();
}

/** The Turtle file's statements: its runs of lines between blank lines. */
juce::StringArray statementsOf (const juce::File& ttl)
{
    juce::StringArray statements;
    juce::String current;
    for (const auto& line : juce::StringArray::fromLines (ttl.loadFileAsString()))
    {
        if (line.trim().isEmpty())
        {
            // Several blank lines in a row end one statement and add no empty ones.
            if (current.isNotEmpty())
                statements.add (current);
            current.clear();
        }
        else
        {
            // Lines are joined with a bare newline whatever the file's line endings;
            // parametersWithChoices relies on it to cut the ID off the first line.
            current << line.trimCharactersAtEnd ("\r") << "\n";
        }
    }
    // The last statement has no blank line after it when the file ends straight away.
    if (current.isNotEmpty())
        statements.add (current);
    return statements;
}

/** The parameters of dsp.ttl that list choices (lv2:scalePoint), in file order. */
std::vector<ListedParameter> parametersWithChoices()
{
    std::vector<ListedParameter> found;
    for (const auto& statement : statementsOf (lv2Bundle.getChildFile ("dsp.ttl")))
    {
        const auto trimmed = statement.trim();
        if (! trimmed.startsWith ("plug:") || ! trimmed.contains ("a lv2:Parameter") || ! trimmed.contains ("lv2:scalePoint"))
            continue;

        ListedParameter parameter;
        // The ID is the rest of the statement's first line: "plug:A0_e0" followed by a newline
        // gives "A0_e0".
        parameter.id = trimmed.fromFirstOccurrenceOf ("plug:", false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
        // Each choice has an rdfs:label too, so the parameter's own name and range are looked for
        // only ahead of the first choice.
        const auto head = trimmed.upToFirstOccurrenceOf ("lv2:scalePoint", false, false);
        parameter.name = quotedAfter (head, "rdfs:label");
        parameter.minimum = numberAfter (head, "lv2:minimum");
        parameter.maximum = numberAfter (head, "lv2:maximum");

        auto points = trimmed.fromFirstOccurrenceOf ("lv2:scalePoint", false, false);
        // Each turn reads one bracketed choice and drops the text through its "]", so the text
        // shrinks until no label is left.
        while (points.contains ("rdfs:label"))
        {
            // Label and value come from the same pair of brackets, so their order inside does not
            // matter and neither can come from the next choice.
            const auto point = points.fromFirstOccurrenceOf ("[", false, false).upToFirstOccurrenceOf ("]", false, false);
            parameter.choices.push_back ({ quotedAfter (point, "rdfs:label"), numberAfter (point, "rdf:value") });
            points = points.fromFirstOccurrenceOf ("]", false, false);
        }
        found.push_back (parameter);
    }
    return found;
}

// Throws with the loader's message when the bundle does not load, which fails the calling test.
std::unique_ptr<juce::AudioPluginInstance> loadPrepared (PluginLoader& loader, const juce::File& bundle)
{
    juce::String error;
    auto plugin = loader.load (bundle, rate, blockSize, error);
    if (plugin == nullptr)
        throw std::runtime_error (error.toStdString());
    // Comes before preparing, and before the caller sizes its buffer by the channel counts.
    plugin->enableAllBuses();
    plugin->setRateAndBufferSizeDetails (rate, blockSize);
    plugin->prepareToPlay (rate, blockSize);
    return plugin;
}

// The LV2 host's parameter IDs end in a colon and our ID. Matching the colon as well keeps an ID
// from matching a longer one with the same ending. Returns null when there is no match.
juce::AudioProcessorParameter* findById (juce::AudioProcessor& plugin, const juce::String& id)
{
    for (auto* p : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (hosted->getParameterID().endsWith (":" + id))
                return p;
    return nullptr;
}
} // namespace

TEST (Lv2Manifest, FilterTypeListsItsSixTypesByTheirPlainValues)
{
    const auto parameters = parametersWithChoices();
    const auto filterType = std::find_if (parameters.begin(), parameters.end(), [] (const auto& p) { return p.id == "A0_e0"; });
    ASSERT_NE (filterType, parameters.end());

    const char* labels[] { "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator" };
    // Stops the test here on a different count, since the loop indexes choices by the labels'
    // positions.
    ASSERT_EQ (filterType->choices.size(), std::size (labels));
    for (size_t i = 0; i < std::size (labels); ++i)
    {
        EXPECT_EQ (filterType->choices[i].label, labels[i]);
        // Small whole numbers are exact in a double, so no tolerance is needed.
        EXPECT_EQ (filterType->choices[i].value, (double) i);
    }
}

TEST (Lv2Manifest, EveryChoiceSetThroughTheLv2SelectsWhatItsLabelSays)
{
    const auto parameters = parametersWithChoices();
    // Without this, a missing or unreadable dsp.ttl would leave nothing to loop over and the test
    // would pass.
    ASSERT_FALSE (parameters.empty());

    PluginLoader loader;
    auto lv2 = loadPrepared (loader, lv2Bundle);
    auto vst3 = loadPrepared (loader, vst3Bundle);
    // processBlock reads its input from and writes its output to the same buffer, so it needs the
    // larger of the two channel counts.
    juce::AudioBuffer<float> silence (juce::jmax (lv2->getTotalNumInputChannels(), lv2->getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;

    for (const auto& parameter : parameters)
    {
        SCOPED_TRACE (parameter.id + " (" + parameter.name + ")");
        auto* throughLv2 = findById (*lv2, parameter.id);
        auto* text = PluginLoader::findParameterNamed (*vst3, parameter.name);
        ASSERT_NE (throughLv2, nullptr);
        ASSERT_NE (text, nullptr);
        // The range is the divisor in both conversions below; a missing lv2:maximum reads as 0 and
        // is caught here when the minimum is 0 or more.
        ASSERT_GT (parameter.maximum, parameter.minimum);

        for (const auto& choice : parameter.choices)
        {
            SCOPED_TRACE (choice.label);
            // Hosts set parameters normalised: on a range of 0 to 5, the choice with value 3 is
            // sent as 0.6.
            throughLv2->setValueNotifyingHost ((float) ((choice.value - parameter.minimum) / (parameter.maximum - parameter.minimum)));
            silence.clear();
            // An LV2 host passes a changed value on when it runs the plug-in, so a block has to
            // run before the state is read.
            lv2->processBlock (silence, midi);

            // The plain value the plug-in took, as it saves it.
            juce::MemoryBlock state;
            lv2->getStateInformation (state);
            const auto document = hostedstate::document (state);
            ASSERT_NE (document, nullptr);
            const auto taken = document->getDoubleAttribute (parameter.id, -1.0);
            // The tolerance covers the rounding of the trip through a single-precision normalised
            // value.
            EXPECT_NEAR (taken, choice.value, 1.0e-6);

            // Starts from the value the plug-in took, not the one listed, so the text compared is
            // that of the setting really in force.
            const auto normalised = (float) ((taken - parameter.minimum) / (parameter.maximum - parameter.minimum));
            EXPECT_EQ (text->getText (normalised, 256), choice.label);
        }
    }
}

TEST (Lv2Manifest, NoPresetIsListedWithoutALabel)
{
    // Counted so that the test cannot pass by finding no presets at all.
    auto presets = 0;
    for (const auto& file : lv2Bundle.findChildFiles (juce::File::findFiles, false, "*.ttl"))
    {
        for (const auto& statement : statementsOf (file))
        {
            if (! statement.contains ("a pset:Preset"))
                continue;
            ++presets;
            SCOPED_TRACE (statement);
            EXPECT_TRUE (statement.contains ("rdfs:label"));
            // A label that is there but empty or only spaces would still show up nameless.
            EXPECT_TRUE (quotedAfter (statement, "rdfs:label").trim().isNotEmpty());
        }
    }
    EXPECT_GT (presets, 0) << "the one program JUCE requires is listed as a preset";
}

int main (int argc, char** argv)
{
    // Lives until main returns, so JUCE is still running while the tests create and delete
    // plug-ins.
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    // InitGoogleTest has already taken its own options out of argv, leaving the program's name and
    // the two bundles.
    if (argc != 3)
    {
        std::cerr << "usage: qo_host_lv2_manifest <LV2 bundle> <VST3 bundle> [gtest options]\n";
        return 2;
    }
    lv2Bundle = juce::File (juce::String::fromUTF8 (argv[1]));
    vst3Bundle = juce::File (juce::String::fromUTF8 (argv[2]));
    return RUN_ALL_TESTS();
}

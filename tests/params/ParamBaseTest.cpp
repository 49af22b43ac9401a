/*
 * Exercises the parameter base through a minimal processor that records the callbacks it receives.
 * A value can enter from the host as a normalised number or through setValueToValueTree as a plain
 * one; both routes must end in the same stored plain value, read with getValueFromValueTree, and
 * in a parameterChanged call. None of this works before preparePlugin, which creates the trees,
 * registers the listener and pushes the defaults. The remaining tests cover the profile as the
 * host sees it, indices outside the table and the undo state.
 */
#include "params/QoParamBase.h"
#include "support/InertProcessor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Outside an anonymous namespace: gtest derives its test classes from the fixture.
namespace paramtest
{
/** The smallest processor that can carry the parameter base; it records what the base pushes
    through parameterChanged. */
class RecordingProcessor : public qotest::InertProcessor,
                           public QoParamBase
{
public:
    // The order of the base classes matters: InertProcessor is constructed first, so the reference
    // passed to QoParamBase refers to a finished AudioProcessor.
    RecordingProcessor()
        : QoParamBase (static_cast<juce::AudioProcessor&> (*this))
    {
    }

    void parameterChanged (const juce::String& id, float value) override { calls.emplace_back (id, value); }

    const juce::String getName() const override { return "recording"; }

    std::vector<std::pair<juce::String, float>> calls;
};

// gtest constructs a new fixture for each test, so values and undo history do not carry over from
// one to the next.
struct PreparedParamBase : ::testing::Test
{
    PreparedParamBase()
    {
        processor.preparePlugin();
        // preparePlugin has just pushed the defaults; clearing them leaves the calls made by the
        // test itself.
        processor.calls.clear();
    }

    float readBack (int index) const
    {
        // A marker that shows whether the read wrote anything: for an index outside the table it
        // must come back unchanged.
        auto value = -1234.0f;
        processor.getValueFromValueTree (value, index);
        return value;
    }

    // Gives -1 for an unknown id, which readBack would answer with its marker value.
    int indexOf (const char* id) const { return processor.paramIDs.indexOf (id); }

    RecordingProcessor processor;
};
} // namespace paramtest

using paramtest::PreparedParamBase;
using paramtest::RecordingProcessor;

TEST (ParamBase, PreparePluginRegistersAndPushesEveryDefaultInOrder)
{
    RecordingProcessor processor;
    EXPECT_TRUE (processor.calls.empty());
    EXPECT_FALSE (processor.filtermain.isValid());

    processor.preparePlugin();

    const auto& profile = processor.paramProfile;
    // Fatal, like the size check that follows, because the loop indexes both lists by the
    // profile's parameter count.
    ASSERT_EQ (processor.paramIDs, profile.paramIds);
    ASSERT_EQ (processor.calls.size(), (size_t) QoVorbel4_ParamProfile::numParams);
    for (int i = 0; i < QoVorbel4_ParamProfile::numParams; ++i)
    {
        EXPECT_EQ (processor.calls[(size_t) i].first, profile.paramIds[i]);
        EXPECT_EQ (processor.calls[(size_t) i].second, profile.paramDefaults[i]);
    }

    for (auto* tree : { &processor.maintree, &processor.filtermain, &processor.modmain, &processor.fxmain, &processor.trigseq })
        EXPECT_TRUE (tree->isValid());
    // Setting up the trees and defaults must not leave anything the user could undo.
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_EQ (processor.undoManager.getNumActionsInCurrentTransaction(), 0);
    EXPECT_EQ (processor.rootTag, "QOVORBEL4");

    // Registered as listener: a host change now reaches parameterChanged with the plain value.
    processor.calls.clear();
    // The host passes normalised values. S_d0 runs from 0 to 13, so a normalised 0 arrives as a
    // plain 0; the exact count of one call also rules out a duplicate registration.
    processor.getParameters()[100]->setValueNotifyingHost (0.0f);
    ASSERT_EQ (processor.calls.size(), 1u);
    EXPECT_EQ (processor.calls[0].first, "S_d0");
    EXPECT_EQ (processor.calls[0].second, 0.0f);
}

TEST_F (PreparedParamBase, HostSeesTheProfileInOrderInOneGroup)
{
    const auto& profile = processor.paramProfile;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), QoVorbel4_ParamProfile::numParams);

    const auto& root = processor.getParameterTree();
    ASSERT_EQ (root.getSubgroups (false).size(), 1);
    const auto* group = root.getSubgroups (false)[0];
    EXPECT_EQ (group->getID(), "global");
    EXPECT_EQ (group->getName(), "Global");
    EXPECT_EQ (group->getSeparator(), " | ");
    EXPECT_EQ (group->getParameters (false).size(), QoVorbel4_ParamProfile::numParams);

    for (int i = 0; i < params.size(); ++i)
    {
        // The host's list holds the general parameter type; the id, range and version hint need
        // the derived one. The check on the next line stops the test before a null pointer is
        // used.
        auto* p = dynamic_cast<juce::AudioProcessorValueTreeState::Parameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        // Adds the parameter id to any failure inside this pass of the loop.
        SCOPED_TRACE (profile.paramIds[i]);
        EXPECT_EQ (p->getParameterIndex(), i);
        EXPECT_EQ (p->paramID, profile.paramIds[i]);
        EXPECT_EQ (p->getVersionHint(), profile.versionHints[i]);
        EXPECT_EQ (p->getName (256), profile.paramNames[i]);
        EXPECT_EQ (p->getLabel(), profile.paramLabels[i]);
        EXPECT_EQ (p->isDiscrete(), profile.discreteList.contains (i));
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isBoolean());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_EQ (p->getNormalisableRange().start, profile.paramRanges[i].start);
        EXPECT_EQ (p->getNormalisableRange().end, profile.paramRanges[i].end);
        EXPECT_EQ (p->getNormalisableRange().interval, profile.paramRanges[i].interval);
        EXPECT_EQ (p->convertFrom0to1 (p->getDefaultValue()), profile.paramDefaults[i]);
        // The two sides take different units: getText expects the normalised default, the
        // profile's text function the plain one.
        EXPECT_EQ (params[i]->getText (p->getDefaultValue(), 0), profile.paramTextFuncs[(size_t) i] (profile.paramDefaults[i], 0));
        EXPECT_EQ (readBack (i), profile.paramDefaults[i]);
    }
}

TEST_F (PreparedParamBase, HostValuesMapOntoPlainValues)
{
    // For example, A0_e0 runs from 0 to 5, so 0.5 maps to 2.5 and snaps to 3, and S_d0 maps 0.5 to
    // 6.5 and snaps to 7. A1_a0 is continuous and keeps 0.25.
    struct Case
    {
        const char* id;
        float normalised;
        float plain;
    };
    // Discrete values snap to the nearest whole number, halves upward.
    const Case cases[] = {
        { "A0_e0", 0.5f, 3.0f },  { "S_d0", 0.5f, 7.0f },  { "A6_b0", 0.5f, 36.0f },
        { "A7_f0", 0.5f, 0.0f },  { "S_f0", 0.5f, 0.0f },  { "S_f0", 0.0f, -1.0f },
        { "A7_f0", 0.0f, -12.0f }, { "A0_e0", 1.0f, 5.0f }, { "A1_a0", 0.25f, 0.25f },
    };
    for (const auto& c : cases)
    {
        processor.getParameters()[indexOf (c.id)]->setValueNotifyingHost (c.normalised);
        EXPECT_EQ (readBack (indexOf (c.id)), c.plain) << c.id << " at " << c.normalised;
    }

    auto* syncSpeed = processor.getParameters()[indexOf ("S_d0")];
    // The plain default is 11 in a range of 0 to 13, and the 14 whole numbers in that range make
    // up the step count.
    EXPECT_FLOAT_EQ (syncSpeed->getDefaultValue(), 11.0f / 13.0f);
    EXPECT_EQ (syncSpeed->getNumSteps(), 14);
    EXPECT_EQ (syncSpeed->getText (syncSpeed->getDefaultValue(), 0), "1/16");
    EXPECT_EQ (processor.getParameters()[indexOf ("A6_b0")]->getDefaultValue(), 0.5f);
    // Shuffle reads -100 to 100 with 0 at its centre.
    auto* shuffle = processor.getParameters()[indexOf ("S_f0")];
    EXPECT_EQ (shuffle->getText (0.0f, 0), "-100");
    // A quarter of the way from -1 to 1 is -0.5, shown as a percentage.
    EXPECT_EQ (shuffle->getText (0.25f, 0), "-50");
    EXPECT_EQ (shuffle->getText (shuffle->getDefaultValue(), 0), "0");
    EXPECT_EQ (shuffle->getText (0.75f, 0), "50");
    EXPECT_EQ (shuffle->getText (1.0f, 0), "100");

    auto* cutoff = processor.getParameters()[indexOf ("A1_a0")];
    EXPECT_EQ (cutoff->getText (cutoff->getDefaultValue(), 0), "22k");
    EXPECT_EQ (cutoff->getLabel(), "Hz");
}

TEST_F (PreparedParamBase, SetValueClampsSnapsAndNotifiesAtOnce)
{
    struct Case
    {
        const char* id;
        float value;
        float readBack;
    };
    // Here the values are plain, not normalised. Limiting and snapping both apply to discrete
    // parameters: 9 becomes 5, 2.4 becomes 2 and -4.6 becomes -5. Continuous ones are limited but
    // not snapped, so S_f0 keeps 0.25.
    const Case cases[] = {
        { "A0_e0", -3.0f, 0.0f },   { "A0_e0", 9.0f, 5.0f },  { "A0_e0", 2.4f, 2.0f },  { "A0_e0", 2.5f, 3.0f },
        { "S_f0", -7.0f, -1.0f },   { "S_f0", 0.25f, 0.25f }, { "A7_f0", 4.6f, 5.0f },  { "A7_f0", -4.6f, -5.0f },
        { "dummy", 1.0f, 1.0f },    { "A1_b0", 0.75f, 0.75f }, { "A1_b0", 2.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto index = indexOf (c.id);
        processor.calls.clear();
        processor.setValueToValueTree (index, c.value);
        EXPECT_EQ (readBack (index), c.readBack) << c.id << " set to " << c.value;
        // Needed before back() is called on the list. The two checks after it look at the last
        // call alone, so several pushes are acceptable as long as the final one carries the
        // limited and snapped value.
        ASSERT_FALSE (processor.calls.empty()) << c.id << " set to " << c.value;
        EXPECT_EQ (processor.calls.back().first, c.id);
        EXPECT_EQ (processor.calls.back().second, c.readBack);
    }
    EXPECT_EQ (readBack (129), 1.0f);
}

TEST_F (PreparedParamBase, IndicesOutsideTheTableTouchNothing)
{
    // One below the first index, the first one past the end (the valid ones are 0 to 129), and one
    // far beyond it.
    for (int index : { -1, 130, 100000 })
    {
        processor.setValueToValueTree (index, 1.0f);
        EXPECT_EQ (readBack (index), -1234.0f) << index;
    }
    EXPECT_TRUE (processor.calls.empty());
    // Also confirms that the rejected writes did not land in some other parameter.
    for (int i = 0; i < QoVorbel4_ParamProfile::numParams; ++i)
        EXPECT_EQ (readBack (i), processor.paramProfile.paramDefaults[i]);
}

TEST_F (PreparedParamBase, UndoRedoStateFollowsTheHistory)
{
    // The test refreshes canUndo and canRedo through this call after each change to the history,
    // before reading them. With an empty history both must be false, and canUndo must hold a real
    // boolean, not a number.
    processor.updateUndoRedoValues();
    EXPECT_TRUE (processor.canUndo.getValue().isBool());
    EXPECT_FALSE ((bool) processor.canUndo.getValue());
    EXPECT_FALSE ((bool) processor.canRedo.getValue());

    // Starts a transaction of its own, so that a single undo reverts exactly the property change
    // below.
    processor.undoManager.beginNewTransaction();
    processor.filtermain.setProperty ("A1_a1", 3, &processor.undoManager);
    processor.updateUndoRedoValues();
    EXPECT_TRUE ((bool) processor.canUndo.getValue());
    EXPECT_FALSE ((bool) processor.canRedo.getValue());

    processor.undoManager.undo();
    processor.updateUndoRedoValues();
    EXPECT_FALSE ((bool) processor.canUndo.getValue());
    EXPECT_TRUE ((bool) processor.canRedo.getValue());
    // The property has to exist with the value 0 before the change: if it had been absent, the
    // undo would have removed it, and an empty value does not equal 0.
    EXPECT_EQ (processor.filtermain["A1_a1"], juce::var (0));

    processor.undoManager.redo();
    processor.updateUndoRedoValues();
    EXPECT_TRUE ((bool) processor.canUndo.getValue());
    EXPECT_FALSE ((bool) processor.canRedo.getValue());
    EXPECT_EQ (processor.filtermain["A1_a1"], juce::var (3));
}

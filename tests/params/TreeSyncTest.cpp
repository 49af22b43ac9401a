/*
 * Exercises QoParamBase::syncValueTreeNotifyListeners, which writes values from a source tree into
 * a live one that keeps its own shape. Live trees are built with typed values while sources mostly
 * come from XML text, so a change of type counts as a change even where the numbers agree. A
 * listener on the live root records each announcement, and the tests compare that record and the
 * resulting tree with what is expected.
 */
#include "params/QoParamBase.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Heard
{
    // A ValueTree is a handle to a shared node, so comparing it later checks that it is the very
    // same node, not one with equal content.
    juce::ValueTree tree;
    juce::Identifier property;
};

struct RecordingListener : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
    {
        heard.push_back ({ tree, property });
    }
    std::vector<Heard> heard;
};

// Attributes parsed here become string values, so cut="1" yields the text "1", not a number.
juce::ValueTree parse (const char* xml)
{
    return juce::ValueTree::fromXml (xml);
}

/** root > filter > band, as live trees are built: typed values, not text. */
juce::ValueTree makeLiveTree()
{
    juce::ValueTree root ("filtermain");
    root.setProperty ("a", 0.5, nullptr);
    root.setProperty ("b", 2, nullptr);
    juce::ValueTree filter ("svf");
    filter.setProperty ("cut", 1.0, nullptr);
    juce::ValueTree band ("band");
    band.setProperty ("gain", 0.25, nullptr);
    filter.appendChild (band, nullptr);
    root.appendChild (filter, nullptr);
    return root;
}
} // namespace

TEST (TreeSync, CarriesOnlyWhatTheLiveTreeHasAndAnnouncesRealChanges)
{
    auto live = makeLiveTree();
    // A deep copy: a second handle would change along with the live tree.
    const auto before = live.createCopy();
    RecordingListener listener;
    live.addListener (&listener);

    // Same type and value ("b" int 2) stays quiet; "a" is text from XML and so replaces the
    // double 0.5 although the numbers agree; "extra" and "other" do not exist in the live tree.
    auto source = juce::ValueTree ("filtermain");
    source.setProperty ("extra", 7, nullptr);
    source.setProperty ("b", 2, nullptr);
    source.setProperty ("a", "0.5", nullptr);
    source.appendChild (parse (R"(<svf cut="1"><band gain="0.75" more="1"/></svf>)"), nullptr);
    source.appendChild (parse (R"(<other x="1"/>)"), nullptr);

    QoParamBase::syncValueTreeNotifyListeners (source, live);

    EXPECT_FALSE (live.hasProperty ("extra"));
    EXPECT_FALSE (live.getChildWithName ("other").isValid());
    EXPECT_EQ (live.getNumChildren(), 1);
    EXPECT_TRUE (live["a"].isString());
    // A plain == would also accept the text "2"; this one proves the int was kept.
    EXPECT_TRUE (live["b"].equalsWithSameType (2));

    auto band = live.getChildWithName ("svf").getChildWithName ("band");
    EXPECT_EQ (band["gain"].toString(), "0.75");
    EXPECT_FALSE (band.hasProperty ("more"));

    // The root's listener hears each change with the changed subtree itself, in source order.
    ASSERT_EQ (listener.heard.size(), 3u);
    EXPECT_EQ (listener.heard[0].tree, live);
    EXPECT_EQ (listener.heard[0].property, juce::Identifier ("a"));
    EXPECT_EQ (listener.heard[1].tree, live.getChildWithName ("svf"));
    EXPECT_EQ (listener.heard[1].property, juce::Identifier ("cut"));
    EXPECT_EQ (listener.heard[2].tree, band);
    EXPECT_EQ (listener.heard[2].property, juce::Identifier ("gain"));

    EXPECT_EQ (paramtest::namesOf (live), paramtest::namesOf (before));
    // The listener is destroyed before the tree, so it must be detached first.
    live.removeListener (&listener);
}

TEST (TreeSync, DuplicateChildTypesAllLandOnTheFirstMatch)
{
    juce::ValueTree live ("trigseq");
    live.appendChild (parse (R"(<ptrn p="0" q="0"/>)"), nullptr);
    live.appendChild (parse (R"(<ptrn p="0" q="0"/>)"), nullptr);
    // Replaces the parsed text "0" with the double 0.0, so that even a write of an equal number
    // would show as a changed type.
    for (auto child : live)
    {
        child.setProperty ("p", 0.0, nullptr);
        child.setProperty ("q", 0.0, nullptr);
    }

    const auto source = parse (R"(<trigseq><ptrn p="1" q="5"/><ptrn p="2"/></trigseq>)");
    QoParamBase::syncValueTreeNotifyListeners (source, live);

    // The first source child writes p=1 and q=5, the second overwrites p with 2 and, having no q,
    // leaves the 5.
    EXPECT_EQ (live.getChild (0)["p"].toString(), "2");
    EXPECT_EQ (live.getChild (0)["q"].toString(), "5");
    EXPECT_TRUE (live.getChild (1)["p"].equalsWithSameType (0.0));
    EXPECT_TRUE (live.getChild (1)["q"].equalsWithSameType (0.0));
}

TEST (TreeSync, InvalidTreesChangeNothing)
{
    auto live = makeLiveTree();
    const auto before = live.createCopy();
    RecordingListener listener;
    live.addListener (&listener);

    juce::ValueTree invalid;
    QoParamBase::syncValueTreeNotifyListeners (invalid, live);
    // Here the target is the invalid tree, which must stay invalid rather than take on the
    // source's content.
    QoParamBase::syncValueTreeNotifyListeners (before, invalid);

    EXPECT_TRUE (listener.heard.empty());
    EXPECT_TRUE (live.isEquivalentTo (before));
    EXPECT_FALSE (invalid.isValid());
    live.removeListener (&listener);
}

/*
 * Covers the path of a snapshot copy from drag to stored data. A SnapButtonBase decides whether it
 * accepts a drag, and a drop opens a call-out under the editor that holds a confirm window. Its OK
 * button copies one pattern's grid and probabilities onto another in the processor's tree, and
 * Cancel leaves the tree as it was. The helpers find the call-out and its window among the direct
 * children, and the last test calls copySnapshot on a bare tree to check each combination of
 * present and absent nodes.
 */
#include "gui/base/SnapButtonBase.h"

#include "gui/GuiFakes.h"
#include "gui/laf/TextLafTestSupport.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"

#include <gtest/gtest.h>

namespace
{
// Looks at direct children only and gives nullptr if no call-out is open, which the tests use as
// proof that a drop was refused or a window closed.
juce::CallOutBox* findCallOut (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            return box;
    return nullptr;
}

SnapButtonBase::QoConfirmWndw* windowIn (juce::CallOutBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* window = dynamic_cast<SnapButtonBase::QoConfirmWndw*> (child))
            return window;
    return nullptr;
}

// Works with or without an open call-out: the messages are delivered in both cases, so a dismissal
// already under way can finish before the editor goes out of scope.
void closeCallOut (juce::Component& editor)
{
    if (auto* box = findCallOut (editor))
        box->exitModalState (0);
    qoguitest::deliverPendingMessages();
}

juce::ValueTree probabilities (juce::ValueTree ctrlSeq)
{
    return ctrlSeq.getChildWithName ("probptrn");
}
} // namespace

TEST (SnapButtonConfirmWindow, LaysOutTextAndButtonsFromItsSize)
{
    SnapButtonBase owner (0);
    SnapButtonBase::QoConfirmWndw window (197, 92, 0, 2, owner, "Copy", juce::Colour (0xff202020), juce::Colour (0xffdddddd));

    // The layout is symmetric in the width of 197: the text leaves 13 px on both sides (13 + 171 =
    // 184), and the buttons leave 19 px (109 + 69 = 178).
    EXPECT_EQ (window.getTextArea(), juce::Rectangle<int> (13, 19, 171, 14));
    EXPECT_EQ (window.cancelButton.getBounds(), juce::Rectangle<int> (19, 50, 69, 27));
    EXPECT_EQ (window.okButton.getBounds(), juce::Rectangle<int> (109, 50, 69, 27));
    // OK has a colour of its own, while Cancel takes the background colour given to the
    // constructor.
    EXPECT_EQ (window.okButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff98605e));
    EXPECT_EQ (window.cancelButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff202020));

    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (3, 3), juce::Colour (0xff202020));
}

TEST (SnapButtonConfirmWindow, ButtonsDrawAsTheSharedDirectionButtons)
{
    // Each button against a plain one of its size, text and colours drawn through the shared look.
    const juce::SharedResourcePointer<QoCLAF_DirButton> dirLook;
    SnapButtonBase owner (0);
    SnapButtonBase::QoConfirmWndw window (197, 92, 0, 2, owner, "Copy", juce::Colour (0xff202020), juce::Colour (0xffdddddd));

    for (auto* button : { &window.okButton, &window.cancelButton })
    {
        juce::TextButton reference (button->getButtonText());
        reference.setLookAndFeel (dirLook);
        reference.setBounds (button->getBounds());
        // The colours are copied one by one, so that a difference between the images can only come
        // from the way the button is drawn.
        for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId,
                         juce::TextButton::textColourOnId })
            reference.setColour (id, button->findColour (id));

        const auto drawn = button->createComponentSnapshot (button->getLocalBounds(), true, 1.0f);
        const auto expected = reference.createComponentSnapshot (reference.getLocalBounds(), true, 1.0f);
        EXPECT_TRUE (qotextlaf::sameImage (drawn, expected)) << button->getButtonText();
        // The look must be detached before the button is destroyed, as JUCE requires of a
        // component that does not own its look-and-feel.
        reference.setLookAndFeel (nullptr);
    }
}

TEST (SnapButtonBase, CopiesAreOfferedOnlyForOtherSnapshotsUnderTheSameEditor)
{
    qoguitest::FakeEditor editor;
    SnapButtonBase a (0), c (2);
    editor.addAndMakeVisible (a);
    editor.addAndMakeVisible (c);
    a.setBounds (10, 700, 20, 20);
    c.setBounds (50, 700, 20, 20);
    // The property counts from 1 while the constructor's index counts from 0, so button 0 carries
    // 1.
    a.getProperties().set ("snapindex", 1);

    const auto fromA = qoguitest::dragFrom (a, "snapshot");
    EXPECT_TRUE (c.isInterestedInDragSource (fromA));
    EXPECT_FALSE (c.isInterestedInDragSource (qoguitest::dragFrom (a, "tsq1")));
    EXPECT_EQ (c.getSrcIndex (fromA), 1);
    // A drag without a source component has no property to read and yields -1.
    EXPECT_EQ (c.getSrcIndex ({ juce::var ("snapshot"), nullptr, {} }), -1);

    a.itemDropped (fromA); // onto itself
    EXPECT_EQ (findCallOut (editor), nullptr);

    c.itemDropped (fromA);
    auto* box = findCallOut (editor);
    ASSERT_NE (box, nullptr);
    auto* window = windowIn (*box);
    ASSERT_NE (window, nullptr);
    // The letters follow the zero-based indices: 0 becomes A and 2 becomes C.
    EXPECT_EQ (window->getMessage(), "Copy Snapshot from A into C ?");
    EXPECT_EQ (window->getBounds().getWidth(), 197);
    EXPECT_EQ (window->getBounds().getHeight(), 92);
    EXPECT_TRUE (box->isAlwaysOnTop());

    // A deep copy is needed here, since a plain ValueTree copy would refer to the same node and
    // compare equal whatever happened.
    const auto before = editor.processor.trigseq.createCopy();
    // The handler is called directly, without a mouse click; the call-out is gone only after the
    // messages have been delivered.
    window->cancelButton.onClick();
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (findCallOut (editor), nullptr);
    EXPECT_TRUE (editor.processor.trigseq.isEquivalentTo (before));

    // The same description and a valid index are not enough: a source under another editor is
    // refused both when asked about and when dropped.
    qoguitest::FakeEditor otherEditor;
    SnapButtonBase foreign (4);
    otherEditor.addAndMakeVisible (foreign);
    foreign.getProperties().set ("snapindex", 5);
    EXPECT_FALSE (c.isInterestedInDragSource (qoguitest::dragFrom (foreign, "snapshot")));
    c.itemDropped (qoguitest::dragFrom (foreign, "snapshot"));
    EXPECT_EQ (findCallOut (editor), nullptr);
}

TEST (SnapButtonBase, OkCopiesTheSnapshotIntoTheProcessorsTreeAndWakesItsDisplayTimer)
{
    qoguitest::FakeEditor editor;
    SnapButtonBase a (0), c (2);
    editor.addAndMakeVisible (a);
    editor.addAndMakeVisible (c);
    a.getProperties().set ("snapindex", 1);

    // This ValueTree is a second handle on the processor's node, so edits here are seen by the
    // button and its copy is seen here.
    auto tree = editor.processor.trigseq;
    juce::ValueTree grid ("gridptrn1");
    grid.setProperty ("G1", "0-4", nullptr);
    // Any grid node already there is removed first, because getChildWithName returns the first
    // match and would hide the one appended.
    tree.removeChild (tree.getChildWithName ("gridptrn1"), nullptr);
    tree.appendChild (grid, nullptr);

    c.itemDropped (qoguitest::dragFrom (a, "snapshot"));
    auto* box = findCallOut (editor);
    ASSERT_NE (box, nullptr);
    windowIn (*box)->okButton.onClick();

    // Node names count from 1, so a copy from index 0 to index 2 reads "gridptrn1" and writes
    // "gridptrn3".
    EXPECT_EQ (tree.getChildWithName ("gridptrn3")["G1"].toString(), "0-4");
    EXPECT_TRUE (editor.processor.isTimerRunning (QOVorbel4AudioProcessor::ctrlSeqDisplayTimer));
    closeCallOut (editor);
}

TEST (SnapButtonBase, CopyingFollowsWhatSourceAndTargetPatternsHold)
{
    juce::ValueTree ctrlSeq ("trigseq");
    juce::ValueTree prob ("probptrn");
    ctrlSeq.appendChild (prob, nullptr);

    // An empty source empties the target's grid and opens all its tracks.
    juce::ValueTree targetGrid ("gridptrn2"), targetProb ("ptrn2");
    targetGrid.setProperty ("G1", "1-2", nullptr);
    targetProb.setProperty ("prob5", 0.25, nullptr);
    ctrlSeq.appendChild (targetGrid, nullptr);
    prob.appendChild (targetProb, nullptr);

    // Source index 0 has neither "gridptrn1" nor "ptrn1". The target's grid node therefore
    // disappears, and prob5 goes from 0.25 to 1.0 along with the other fifteen.
    SnapButtonBase::copySnapshot (ctrlSeq, 0, 1);
    EXPECT_FALSE (ctrlSeq.getChildWithName ("gridptrn2").isValid());
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ ((double) targetProb["prob" + juce::String (k)], 1.0) << k;

    // A target without children gets both, the probabilities it lacks at 1.0.
    juce::ValueTree sourceGrid ("gridptrn4"), sourceProb ("ptrn4");
    sourceGrid.setProperty ("G3", "5-6", nullptr);
    sourceProb.setProperty ("prob2", 0.5, nullptr);
    ctrlSeq.appendChild (sourceGrid, nullptr);
    prob.appendChild (sourceProb, nullptr);

    // From index 3 to 11 means from "gridptrn4" and "ptrn4" to "gridptrn12" and "ptrn12", neither
    // of which exists yet.
    SnapButtonBase::copySnapshot (ctrlSeq, 3, 11);
    EXPECT_EQ (ctrlSeq.getChildWithName ("gridptrn12")["G3"].toString(), "5-6");
    const auto created = probabilities (ctrlSeq).getChildWithName ("ptrn12");
    ASSERT_TRUE (created.isValid());
    EXPECT_EQ ((double) created["prob2"], 0.5);
    EXPECT_EQ ((double) created["prob16"], 1.0);
    // All sixteen probabilities are written although the source stores only prob2, so a created
    // node is complete.
    EXPECT_EQ (created.getNumProperties(), 16);

    // Both present: the grid's properties are replaced, missing ones removed.
    juce::ValueTree stale ("gridptrn5");
    stale.setProperty ("G9", "7-8", nullptr);
    ctrlSeq.appendChild (stale, nullptr);
    SnapButtonBase::copySnapshot (ctrlSeq, 3, 4);
    // Reading through the old handle also shows that the target node is changed in place; a node
    // swapped in for it would leave G9 here.
    EXPECT_FALSE (stale.hasProperty ("G9"));
    EXPECT_EQ (stale["G3"].toString(), "5-6");
}

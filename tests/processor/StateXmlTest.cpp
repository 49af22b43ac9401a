/*
 * Checks how the whole plug-in state is saved to XML or a host block and loaded again. Tests take
 * a document from a live processor, edit it, load it and look at the parameters, trees, models,
 * timers and undo history that result. Order matters in many of them, because firstStateLoad
 * decides whether a document's master lock is taken, and loading a state equal to the present one
 * leaves that flag set. Refusal is tested by comparing the complete state as text before and
 * after.
 */
#include "StateTestProcessor.h"

#include "processor/QoStateBlob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// Named rather than anonymous so these helpers cannot collide with others in a unity build.
namespace stateXmlTest
{
using statetest::StateTestProcessor;

constexpr int numParams = QoVorbel4_ParamProfile::numParams;
// Positions in paramIDs of the three parameters that the lock in maintree protects.
constexpr int masterIn = 5, masterOut = 6, masterMix = 126;

// Each call makes a new document from the present state, so a test can edit the result without
// changing the processor.
std::unique_ptr<juce::XmlElement> savedDocument (StateTestProcessor& p)
{
    return std::make_unique<juce::XmlElement> (p.state.getXmlStateForSaveingPreset ({}));
}

/** A plain value strictly inside parameter i's range, different from its default. */
float nonDefaultValue (const StateTestProcessor& p, int i, float proportion)
{
    const auto& range = p.paramProfile.paramRanges[i];
    auto value = range.convertFrom0to1 (proportion);
    // If the proportion lands on the default, its mirror image is used, for example 0.7 for 0.3.
    // This needs a proportion other than 0.5, which is its own mirror.
    if (juce::approximatelyEqual (value, p.paramProfile.paramDefaults[i]))
        value = range.convertFrom0to1 (1.0f - proportion);
    // Snapping comes last, so the result is a value the range allows.
    return range.snapToLegalValue (value);
}

// Serves as a snapshot: equal strings before and after a call mean that nothing which gets saved
// has changed.
juce::String everythingAsText (StateTestProcessor& p)
{
    return savedDocument (p)->toString (juce::XmlElement::TextFormat().singleLine());
}

TEST (StateDocument, SavedRightAfterConstructionHoldsVersionDefaultsAndTreesInOrder)
{
    StateTestProcessor p;
    const auto doc = savedDocument (p);

    EXPECT_EQ (doc->getTagName(), "QOVORBEL4");
    // The two extra attributes are the version and the preset name, which come before the
    // parameters; hence the offset 2 below.
    ASSERT_EQ (doc->getNumAttributes(), 2 + numParams);
    EXPECT_EQ (doc->getAttributeName (0), "pluginVersion");
    EXPECT_EQ (doc->getAttributeValue (0), "1.15");
    EXPECT_EQ (doc->getAttributeName (1), "presetName");
    EXPECT_EQ (doc->getAttributeValue (1), "");

    for (int i = 0; i < numParams; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (doc->getAttributeName (2 + i), p.paramIDs[i]);
        // The text is parsed as a double and narrowed to float, so the comparison with the float
        // default can be exact.
        EXPECT_EQ ((float) doc->getAttributeValue (2 + i).getDoubleValue(), p.paramProfile.paramDefaults[i]);
    }
    // Whole numbers are written with a decimal part, "1.0" and not "1".
    EXPECT_EQ (doc->getStringAttribute ("A0_a0"), "1.0");

    // Both the set of children and their order are fixed.
    const juce::StringArray expectedChildren { "maintree", "filtermain", "modmain", "fxmain", "trigseq" };
    ASSERT_EQ (doc->getNumChildElements(), expectedChildren.size());
    for (int c = 0; c < expectedChildren.size(); ++c)
        EXPECT_EQ (doc->getChildElement (c)->getTagName(), expectedChildren[c]);
}

TEST (StateDocument, HostBlobIsMagicLengthSingleLineTextAndZero)
{
    StateTestProcessor p;
    juce::MemoryBlock block;
    block.setSize (100000, true); // the blob must replace, not append to, what the block held
    p.getStateInformation (block);

    const auto* bytes = static_cast<const char*> (block.getData());
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    const auto length = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    // The 9 bytes are 4 of magic, 4 of length and the closing zero, which the stored length does
    // not count.
    EXPECT_EQ (length + 9, block.getSize());
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) length);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.startsWith ("<?xml"));
    const auto parsed = juce::parseXML (text);
    ASSERT_NE (parsed, nullptr);
    EXPECT_TRUE (parsed->isEquivalentTo (savedDocument (p).get(), false));
}

TEST (StateDocument, HostRoundTripRestoresEveryParameterAndTreeIntoAFreshInstance)
{
    juce::MemoryBlock block;
    // Declared outside the inner scope because source is destroyed before target is created; only
    // the block and these numbers pass between them.
    std::array<float, numParams> written {};
    {
        StateTestProcessor source;
        // The fixed seed gives the same values on each run.
        juce::Random random (42);
        for (int i = 0; i < numParams; ++i)
        {
            // The proportion stays between 0.1 and 0.9, and so does its mirror, which keeps the
            // values away from the ends of the range.
            source.setValueToValueTree (i, nonDefaultValue (source, i, 0.1f + 0.8f * random.nextFloat()));
            // Read back from the tree, since that is what gets saved, instead of relying on the
            // number passed in.
            written[(size_t) i] = source.paramValue (i);
        }
        source.fxmain.setProperty ("F_Z0_b0", "FX:", nullptr);
        // An integer goes in but XML carries text, so the check below compares strings.
        source.trigseq.setProperty ("marker", 7, nullptr);
        source.getStateInformation (block);
    }

    StateTestProcessor target;
    target.setStateInformation (block.getData(), (int) block.getSize());

    for (int i = 0; i < numParams; ++i)
        EXPECT_EQ (target.paramValue (i), written[(size_t) i]) << target.paramIDs[i];

    EXPECT_EQ (target.fxmain["F_Z0_b0"].toString(), "FX:");
    EXPECT_EQ (target.trigseq["marker"].toString(), "7");
    EXPECT_EQ (target.fadeRequests, 1);
    // The data model decoded the loaded parameters as well.
    EXPECT_EQ (target.filterData.filterType, (int) written[(size_t) target.paramIDs.indexOf ("A0_e0")]);
}

TEST (StateDocument, MissingAttributesAndChildrenFallBackWithoutTouchingTheRest)
{
    StateTestProcessor p;
    const auto cutoff = p.paramIDs.indexOf ("A1_a0");
    p.setValueToValueTree (cutoff, nonDefaultValue (p, cutoff, 0.3f));
    p.fxmain.setProperty ("F_Z0_b0", "FX:0", nullptr);

    juce::XmlElement doc ("QOVORBEL4");
    doc.setAttribute ("pluginVersion", "1.15");
    // The document has neither parameters nor children. A missing parameter goes back to its
    // default, while a missing child leaves the tree as it was, so the cutoff is reset and the
    // fxmain property stays.
    p.state.loadStateFromXML (&doc, false, {});

    EXPECT_EQ (p.paramValue (cutoff), p.paramProfile.paramDefaults[cutoff]);
    EXPECT_EQ (p.fxmain["F_Z0_b0"].toString(), "FX:0");
}

TEST (StateDocument, TagsMatchWithoutRegardToCase)
{
    StateTestProcessor p;
    auto doc = savedDocument (p);
    doc->setTagName ("qovorbel4");
    doc->getChildByName ("fxmain")->setTagName ("FXMAIN");
    doc->getChildByName ("FXMAIN")->setAttribute ("F_Z0_b0", "FX:3");
    // Arrives only if the lower-case root is accepted, just as the fxmain property arrives only if
    // the upper-case child is matched.
    doc->setAttribute ("A0_e0", 2.0);

    p.state.loadStateFromXML (doc.get(), false, {});

    EXPECT_EQ (p.fxmain["F_Z0_b0"].toString(), "FX:3");
    EXPECT_EQ (p.filterData.filterType, 2);
}

TEST (StateDocument, MasterLockIsTakenOnTheFirstLoadAndKeptOnLaterOnes)
{
    StateTestProcessor p;

    // Starts from the present state and changes only the three masters and the lock. The levels
    // 0.25 and 0.75 are exact in binary, so they can be compared with EXPECT_EQ.
    const auto documentWith = [&p] (float level, const char* lock)
    {
        auto doc = savedDocument (p);
        for (auto index : { masterIn, masterOut, masterMix })
            doc->setAttribute (p.paramIDs[index], (double) level);
        doc->getChildByName ("maintree")->setAttribute ("lock", lock);
        return doc;
    };

    // First load: the lock was off, so the masters come from the document, and the lock with them.
    p.state.loadStateFromXML (documentWith (0.25f, "1").get(), false, {});
    for (auto index : { masterIn, masterOut, masterMix })
        EXPECT_EQ (p.paramValue (index), 0.25f);
    EXPECT_EQ ((float) p.maintree["lock"], 1.0f);
    EXPECT_FALSE (p.firstStateLoad);

    // Later load while locked: masters kept, lock kept although the document says 0; the rest loads.
    auto later = documentWith (0.75f, "0");
    // A parameter outside the lock, to show that the rest of the document is still applied.
    later->setAttribute ("A0_e0", 4.0);
    p.state.loadStateFromXML (later.get(), false, {});
    for (auto index : { masterIn, masterOut, masterMix })
        EXPECT_EQ (p.paramValue (index), 0.25f);
    EXPECT_EQ ((float) p.maintree["lock"], 1.0f);
    EXPECT_EQ (p.filterData.filterType, 4);

    // Unlocked by the user: a later load sets the masters, and its own lock "1" is not taken.
    p.maintree.setProperty ("lock", 0.0, nullptr);
    p.state.loadStateFromXML (documentWith (0.75f, "1").get(), false, {});
    for (auto index : { masterIn, masterOut, masterMix })
        EXPECT_EQ (p.paramValue (index), 0.75f);
    // The lock is taken from a document only on the first load, and that one is past.
    EXPECT_EQ ((float) p.maintree["lock"], 0.0f);
}

TEST (StateDocument, OldDelayAssignmentsAreMovedOnlyForDocumentsBefore102)
{
    struct Case
    {
        // An empty optional means that the attribute is left out altogether.
        std::optional<const char*> version;
        bool converted;
    };
    // The limit is 1.02 itself, which is not converted, while 1.0199999 just below it is. A
    // missing version or one that is not a number counts as old.
    const Case cases[] = {
        { "1.15", false }, { "1.02", false }, { "1.01", true }, { "1.0199999", true }, { std::nullopt, true }, { "new", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version.value_or ("(missing)"));
        StateTestProcessor p;
        auto doc = savedDocument (p);
        // The saved document carries the current version, so it has to go before the case sets its
        // own or none.
        doc->removeAttribute ("pluginVersion");
        if (c.version)
            doc->setAttribute ("pluginVersion", *c.version);

        auto* fx = doc->getChildByName ("fxmain");
        fx->deleteAllChildElements();
        // The unit that qualifies: h0 is "0", and k1, k2 and k4 should move to j1, j2 and j4. k3
        // is left out on purpose.
        auto* simple = fx->createNewChildElement ("F_B0_");
        simple->setAttribute ("F_B0_h0", "0");
        simple->setAttribute ("F_B0_k1", "12");
        simple->setAttribute ("F_B0_k2", "0.5");
        simple->setAttribute ("F_B0_k4", "0.25");
        // An earlier value in the target place, which conversion has to overwrite although there
        // is no k3 to copy.
        simple->setAttribute ("F_B0_j3", "9");
        // Differs in having h0 at "1", which keeps it out of the conversion.
        auto* switchedOn = fx->createNewChildElement ("F_B1_");
        switchedOn->setAttribute ("F_B1_h0", "1");
        switchedOn->setAttribute ("F_B1_k1", "3");
        // Has h0 at "0" like the first unit, but F_B4_ is not converted at all.
        auto* multiTap = fx->createNewChildElement ("F_B4_");
        multiTap->setAttribute ("F_B4_h0", "0");
        multiTap->setAttribute ("F_B4_k1", "4");

        p.state.loadStateFromXML (doc.get(), false, {});

        const auto unit = p.fxmain.getChildWithName ("F_B0_");
        if (c.converted)
        {
            EXPECT_EQ (unit["F_B0_j1"].toString(), "12");
            EXPECT_EQ (unit["F_B0_j2"].toString(), "0.5");
            // The absent k3 counts as 0 and replaces the 9.
            EXPECT_EQ ((double) unit["F_B0_j3"], 0.0);
            EXPECT_EQ (unit["F_B0_j4"].toString(), "0.25");
        }
        else
        {
            EXPECT_FALSE (unit.hasProperty ("F_B0_j1"));
            EXPECT_EQ (unit["F_B0_j3"].toString(), "9");
        }
        // These two stay untouched for old and new versions alike.
        EXPECT_FALSE (p.fxmain.getChildWithName ("F_B1_").hasProperty ("F_B1_j1"));
        EXPECT_FALSE (p.fxmain.getChildWithName ("F_B4_").hasProperty ("F_B4_j1"));
    }
}

TEST (StateDocument, PresetNameFollowsTheLoadArgumentOrTheDocument)
{
    StateTestProcessor p;
    p.state.setPresetName ("Bar");
    const auto doc = savedDocument (p);
    EXPECT_EQ (doc->getChildByName ("filtermain")->getStringAttribute ("presetname"), "Bar");
    // The name passed when saving does not alter the document; the name it carries comes from
    // filtermain.
    EXPECT_TRUE (doc->isEquivalentTo (std::make_unique<juce::XmlElement> (p.state.getXmlStateForSaveingPreset ("Other")).get(), false));

    // A third name, so that neither load below can pass just because the old name was left in
    // place.
    p.filtermain.setProperty ("presetname", "Live", nullptr);
    p.state.loadStateFromXML (doc.get(), false, "Foo");
    EXPECT_EQ (p.filtermain["presetname"].toString(), "Foo");

    // With an empty argument the name stored in the document wins.
    p.state.loadStateFromXML (doc.get(), false, {});
    EXPECT_EQ (p.filtermain["presetname"].toString(), "Bar");

    // An empty name is ignored and does not erase the present one.
    p.state.setPresetName ({});
    EXPECT_EQ (p.filtermain["presetname"].toString(), "Bar");
}

TEST (StateDocument, LoadEndsWithEmptyUndoHistoryFadeTimersAndRebuiltGates)
{
    StateTestProcessor p;
    auto doc = savedDocument (p);
    // A gate block of the third track in pattern 1: eight steps from step 4.
    auto* grid = new juce::XmlElement ("gridptrn1");
    grid->setAttribute ("G1", "2_4_8");
    doc->getChildByName ("trigseq")->addChildElement (grid);

    p.undoManager.beginNewTransaction();
    p.maintree.setProperty ("lock", 0.0, nullptr);
    // Only this change goes through the undo manager, so it is the one that makes canUndo true.
    p.fxmain.setProperty ("F_Z0_b0", "FX:1", &p.undoManager);
    ASSERT_TRUE (p.undoManager.canUndo());
    // Set to 1 by hand so that the return to 0 after the load can be seen.
    p.canUndo = 1;

    p.state.loadStateFromXML (doc.get(), false, {});

    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ ((int) p.canUndo.getValue(), 0);
    EXPECT_EQ ((int) p.canRedo.getValue(), 0);
    EXPECT_EQ (p.fadeRequests, 1);
    EXPECT_FALSE (p.firstStateLoad);
    for (auto timer : { 4, 6, 7 })
        EXPECT_TRUE (p.isTimerRunning (timer)) << timer;
    EXPECT_EQ (p.getTimerInterval (4), 100);
    EXPECT_EQ (p.getTimerInterval (6), 500);
    EXPECT_EQ (p.getTimerInterval (7), 1000);

    // The gate lists are handed to the audio thread before the load returns, not by a timer.
    ASSERT_TRUE (p.ctrlSeqData.acquireGateLists());
    // Patterns and tracks count from 0 here, so gridptrn1 is pattern 0 and the third track has
    // index 2.
    const auto& track = p.ctrlSeqData.getAcquiredPattern (0)[2];
    ASSERT_EQ (track.size(), 1u);
}

TEST (StateDocument, LoadOfTheStateAlreadyHeldIsNotTheFirstLoad)
{
    // JUCE's LV2 host re-creates the instance whenever it is prepared and hands the new one the
    // state the old one saved: the project's own load still comes after it and takes the lock.
    StateTestProcessor p;
    // The document equals what the processor already holds, so the flag for the first load stays
    // set although the load runs in full.
    p.state.loadStateFromXML (savedDocument (p).get(), false, {});
    EXPECT_TRUE (p.firstStateLoad);
    EXPECT_EQ (p.fadeRequests, 1) << "otherwise a load as any other";

    auto project = savedDocument (p);
    // This one difference makes the document a new state, so it counts as the first load and its
    // lock is taken.
    project->getChildByName ("maintree")->setAttribute ("lock", "1");
    p.state.loadStateFromXML (project.get(), false, {});
    EXPECT_FALSE (p.firstStateLoad);
    EXPECT_EQ ((float) p.maintree["lock"], 1.0f);
}

TEST (StateDocument, RefusedDocumentsLeaveThePlugInAsItWas)
{
    // "1e39" is a valid double but beyond the largest float, about 3.4e38, and "0.5x" starts with
    // a number without being one.
    const char* badValues[] = { "abc", "nan", "inf", "-inf", "1e39", "0.5x", "", " " };

    // Runs one refusal on a new processor. The undo step is made first, so a load that cleared the
    // history or started a timer before refusing would be noticed, not only one that changed
    // values.
    const auto check = [] (const std::function<std::unique_ptr<juce::XmlElement> (StateTestProcessor&)>& makeDocument)
    {
        StateTestProcessor p;
        p.undoManager.beginNewTransaction();
        p.fxmain.setProperty ("F_Z0_b0", "FX:1", &p.undoManager);
        const auto before = everythingAsText (p);

        auto doc = makeDocument (p);
        // The name is given as well: a refused load must not rename the preset either.
        p.state.loadStateFromXML (doc.get(), false, "Name");

        EXPECT_EQ (everythingAsText (p), before);
        EXPECT_TRUE (p.firstStateLoad);
        EXPECT_EQ (p.fadeRequests, 0);
        EXPECT_TRUE (p.undoManager.canUndo());
        EXPECT_FALSE (p.isTimerRunning (4));
    };

    // A null document is refused like the others.
    check ([] (StateTestProcessor&) { return std::unique_ptr<juce::XmlElement>(); });
    check ([] (StateTestProcessor& p)
           {
               auto doc = savedDocument (p);
               doc->setTagName ("OTHERPLUGIN");
               // A valid change that would show up in the text if the wrong root tag were let
               // through.
               doc->setAttribute ("A0_e0", 3.0);
               return doc;
           });

    for (const auto* bad : badValues)
    {
        SCOPED_TRACE (bad);
        check ([bad] (StateTestProcessor& p)
               {
                   auto doc = savedDocument (p);
                   // This value is fine by itself, so it would stay behind if values were applied
                   // one by one until the bad one was met.
                   doc->setAttribute ("A0_e0", 3.0);
                   doc->setAttribute ("A1_b0", bad); // checked before anything is applied
                   return doc;
               });
    }
}

TEST (StateDocument, DamagedHostBlobsNeverCrashAndLeaveTheStateAlone)
{
    StateTestProcessor source;
    // Makes the source differ from p; otherwise a damaged block that did load could leave the text
    // unchanged and go unseen.
    source.setValueToValueTree (source.paramIDs.indexOf ("A0_e0"), 5.0f);
    juce::MemoryBlock valid;
    source.getStateInformation (valid);

    StateTestProcessor p;
    const auto before = everythingAsText (p);
    const auto* validBytes = static_cast<const char*> (valid.getData());

    // Every truncation that cuts into the XML text loses its closing tag and is refused.
    for (size_t size = 0; size + 2 < valid.getSize(); size += 7)
    {
        juce::MemoryBlock cut (validBytes, size);
        p.setStateInformation (cut.getData(), (int) cut.getSize());
    }
    // Random bytes, with and without a valid header in front.
    juce::Random random (7);
    for (int round = 0; round < 300; ++round)
    {
        // The size runs from 0 to 1999, so empty blocks are tried too.
        juce::MemoryBlock noise ((size_t) random.nextInt (2000), false);
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        p.setStateInformation (noise.getData(), (int) noise.getSize());
        // More than 8 bytes are needed so that the copied header fits and some noise is left
        // behind it as text.
        if (noise.getSize() > 8)
        {
            // Puts the real magic and length in front, which takes the noise past the header
            // checks and on to the text.
            std::memcpy (noise.getData(), validBytes, 8);
            p.setStateInformation (noise.getData(), (int) noise.getSize());
        }
    }
    EXPECT_EQ (everythingAsText (p), before);
    EXPECT_TRUE (p.firstStateLoad);

    // Mutated text may still parse and load; whatever it loads stays finite and in range.
    for (int round = 0; round < 300; ++round)
    {
        juce::MemoryBlock mutated (valid);
        auto* bytes = static_cast<char*> (mutated.getData());
        for (int flips = 1 + random.nextInt (4); --flips >= 0;)
            bytes[8 + random.nextInt ((int) mutated.getSize() - 9)] = (char) random.nextInt (256);
        p.setStateInformation (mutated.getData(), (int) mutated.getSize());
    }
    // The rounds share one processor, so this looks at what the last accepted load left behind.
    for (int i = 0; i < numParams; ++i)
    {
        const auto value = p.paramValue (i);
        const auto& range = p.paramProfile.paramRanges[i];
        EXPECT_TRUE (std::isfinite (value) && value >= range.start && value <= range.end) << p.paramIDs[i];
    }
}
} // namespace stateXmlTest

#include "FxModelTestSupport.h"

#include <gtest/gtest.h>

namespace fxtest
{
TEST (FxRecords, EveryFieldStartsAtItsConstructionValue)
{
    FxDataHandler model;
    for (const auto& c : allRecordCases())
        c.expectInitial (model, '\0');
}

TEST (FxRecords, EveryLetterReachesItsOwnFieldAndNoOther)
{
    for (const auto& c : allRecordCases())
    {
        for (const auto letter : c.letters)
        {
            BoundModel bound;
            auto unit = bound.unitTree (c.head);
            c.exerciseLetter (bound.model, unit, letter);
        }
    }
}

TEST (FxRecords, LettersARecordDoesNotListChangeNothing)
{
    const std::string candidates = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    for (const auto& c : allRecordCases())
    {
        BoundModel bound;
        auto unit = bound.unitTree (c.head);

        for (const auto letter : candidates)
        {
            if (c.letters.find (letter) != std::string::npos)
                continue;

            // Spelt out, not through propertyName: for the scope "0" is an unknown letter too.
            const auto prefix = juce::String (c.head) + juce::String::charToString ((juce::juce_wchar) letter);
            for (int slot = 0; slot <= 4; ++slot)
                unit.setProperty (prefix + juce::String (slot), 3.0 + slot, nullptr);
        }

        // Names too short to carry a field letter.
        unit.setProperty (juce::String (c.head), 0.0, nullptr);
        unit.setProperty (juce::String (c.head).dropLastCharacters (1), 0.0, nullptr);

        c.expectInitial (bound.model, '\0');
    }
}

TEST (FxRecords, EachHeadReachesOnlyItsOwnRecord)
{
    // Switching one unit off through its head leaves all the other units on.
    for (const auto& target : allRecordCases())
    {
        BoundModel bound;
        bound.unitTree (target.head).setProperty (fxtest::propertyName (target.head, 'a'), 0, nullptr);

        for (const auto& other : allRecordCases())
        {
            if (other.head == target.head)
                continue;
            SCOPED_TRACE ("writing " + target.head + "a0, looking at " + other.head);
            other.expectInitial (bound.model, '\0');
        }
    }
}

TEST (FxRecords, LoadingAStateReplaysEveryPropertyOfEveryUnit)
{
    // The state is filled while the model is not listening, as a loaded state arrives.
    juce::ValueTree fxTree ("fxmain");
    for (const auto& c : allRecordCases())
    {
        auto unit = fxTree.getOrCreateChildWithName (juce::String (c.head), nullptr);
        c.writeDistinct (unit);
    }

    FxDataHandler model;
    model.loadStatesFromVt (fxTree);

    for (const auto& c : allRecordCases())
        c.expectDistinct (model);
    EXPECT_TRUE (model.paramChanged.load());
}
} // namespace fxtest

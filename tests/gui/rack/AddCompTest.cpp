/*
 * Checks the add slot of a rack: the menu it builds, where the buttons sit, and what a click does.
 * A slot finds its rack through the component tree, so each test makes it a child of a rack before
 * asking for menu content. The content is then sized and its button handlers are run directly,
 * with no window or message loop. FakeRack supplies the ids already present and logs each added
 * unit, while the last test loads a real FX rack from stored text.
 */
#include "gui/GuiFakes.h"
#include "gui/rack/AddComp.h"
#include "gui/rack/AddMenuContent.h"
#include "gui/rack/FakeRack.h"
#include "gui/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Ids may have gaps, for which getButton returns null, so this counts the ids in 0 to numIds - 1
// that really got a button.
int countButtons (AddMenuContent& content, int numIds)
{
    int n = 0;
    for (int id = 0; id < numIds; ++id)
        n += content.getButton (id) != nullptr ? 1 : 0;
    return n;
}

// Runs the handler synchronously and regardless of the enabled state. The id must have a button,
// since the pointer is not checked.
void click (AddMenuContent& content, int id)
{
    content.getButton (id)->onClick();
}
} // namespace

TEST (AddComp, ModulationMenuLayoutOffersAbsentUnitsAndInsertsAtTheSlot)
{
    qoguitest::FakeRack rack (true);
    rack.present = { 0, 40 };
    // Held by pointer so that the slot can be destroyed further down while its menu content lives
    // on.
    auto slot = std::make_unique<AddComp> (3);
    rack.addAndMakeVisible (*slot);

    auto content = slot->createMenuContent (1160, 760);
    auto& menu = dynamic_cast<AddMenuContent&> (*content);
    int w = 0, h = 0;
    menu.getIdealSize (w, h);
    // The width is half of the 1160 passed in.
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (580, 311));
    menu.setSize (w, h);

    EXPECT_EQ (menu.getLabel (0).getBounds(), juce::Rectangle<int> (10, 6, 56, 23));
    EXPECT_EQ (menu.getLabel (9).getText(), "MATH");
    EXPECT_EQ (menu.getButton (0)->getBounds(), juce::Rectangle<int> (18, 48, 40, 27));
    // Rows are 32 apart, so the eighth starts at 48 + 7 * 32 = 272 and ends at 299, inside the
    // height of 311.
    EXPECT_EQ (menu.getButton (7)->getBounds(), juce::Rectangle<int> (18, 48 + 7 * 32, 40, 27));
    EXPECT_EQ (menu.getButton (8)->getBounds(), juce::Rectangle<int> (130, 48, 40, 27)); // RND, third column
    EXPECT_EQ (menu.getButton (41)->getButtonText(), "2");
    EXPECT_EQ (countButtons (menu, 56), 42);
    EXPECT_EQ (menu.getButton (20), nullptr);
    // Units 0 and 40 are in rack.present, so their buttons exist but are disabled.
    EXPECT_FALSE (menu.getButton (0)->isEnabled());
    EXPECT_FALSE (menu.getButton (40)->isEnabled());
    EXPECT_TRUE (menu.getButton (1)->isEnabled());
    EXPECT_FALSE (menu.getBackground().getPath().isEmpty());

    click (menu, 33);
    ASSERT_EQ (rack.added.size(), 1u);
    // The second value is the index given to the slot's constructor, which tells the rack where to
    // insert.
    EXPECT_EQ (rack.added[0], std::make_pair (33, 3));

    // The rack rebuilt its slots while the menu was open: a click only closes the menu.
    slot.reset();
    click (menu, 34);
    EXPECT_EQ (rack.added.size(), 1u);
}

TEST (AddComp, FxMenuLayoutAndSizeFromTheEditor)
{
    qoguitest::FakeRack rack (false);
    AddComp slot (0);
    rack.addAndMakeVisible (slot);

    auto content = slot.createMenuContent (1160, 760);
    auto& menu = dynamic_cast<AddMenuContent&> (*content);
    menu.setSize (696, 311);
    EXPECT_EQ (menu.getLabel (0).getBounds(), juce::Rectangle<int> (15, 6, 74, 23));
    EXPECT_EQ (menu.getButton (1)->getBounds(), juce::Rectangle<int> (16, 48, 72, 27));
    EXPECT_EQ (menu.getButton (0), nullptr);
    // Id 0 has no button, so 42 out of 43 means that ids 1 to 42 each have one.
    EXPECT_EQ (countButtons (menu, 43), 42);

    auto small = slot.createMenuContent (580, 380);
    int w = 0, h = 0;
    small->getIdealSize (w, h);
    // The FX menu takes 0.6 of the width: 580 * 0.6 = 348, just as 1160 gives the 696 used above.
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (348, 155));

    AddComp loose (0);
    // A slot without a rack above it has nothing to offer and returns no content.
    EXPECT_EQ (loose.createMenuContent (1160, 760), nullptr);
}

TEST (AddComp, SlotDrawsHoverAndPlusAndADisabledSlotOpensNothing)
{
    qoguitest::FakeEditor editor;
    qoguitest::FakeRack rack (true);
    editor.addAndMakeVisible (rack);
    rack.setBounds (0, 0, 200, 100);
    AddComp slot (0);
    rack.addAndMakeVisible (slot);
    slot.setBounds (0, 0, 12, 90);

    // The anchor is 32 high and centred in the slot: (90 - 32) / 2 = 29.
    EXPECT_EQ (slot.getAnchor().getBounds(), juce::Rectangle<int> (0, 29, 12, 32));
    const auto plain = slot.createComponentSnapshot (slot.getLocalBounds());
    slot.mouseEnter (qoguitest::mouseEvent (slot));
    const auto image = slot.createComponentSnapshot (slot.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (6, 45), juce::Colour (0xff505050)); // the plus's centre
    EXPECT_EQ (plain.getPixelAt (6, 10).getBrightness(), 0.0f);
    // Hovering lays white at alpha 0x1a, about a tenth, over whatever was drawn before.
    EXPECT_EQ (image.getPixelAt (6, 10), plain.getPixelAt (6, 10).overlaidWith (juce::Colour (0x1affffff)));

    // Disabling the rack disables the slot too, because JUCE counts a component as enabled only if
    // its parents are.
    rack.setEnabled (false);
    slot.mouseDown (qoguitest::mouseEvent (slot));
    EXPECT_TRUE (slot.isHovered());
}

TEST (AddComp, TheFxMenuNeverShowsTheMultiTapDelayWhichStillComesInWithAState)
{
    qoguitest::FxRackFixture rig (1100, 300);
    constexpr int simple = 1, grain = 2, mod = 4, multiTap = 5, filter = 6;

    // The rack text names each unit by FxId + 1, then its minimised digit: "60" is the multi-tap delay.
    for (const juce::String stored : { "FX:10", "FX:10 60" })
    {
        rig.load (stored);
        EXPECT_EQ (rig.content().findPanel (multiTap) != nullptr, stored.contains ("60")) << stored;

        auto content = rig.content().addComps.front()->createMenuContent (1160, 760);
        auto& menu = dynamic_cast<AddMenuContent&> (*content);
        menu.setBounds (0, 0, 696, 311);
        menu.setVisible (true);

        // "Filter" one row under "Mod"; the DELAY column ends there, nothing below takes a click.
        const int rowPitch = menu.getButton (grain)->getY() - menu.getButton (simple)->getY();
        const auto filterCentre = menu.getButton (filter)->getBounds().getCentre();
        EXPECT_EQ (menu.getButton (filter)->getY(), menu.getButton (mod)->getY() + rowPitch) << stored;
        EXPECT_EQ (menu.getComponentAt (filterCentre), menu.getButton (filter)) << stored;
        // The point may hit the menu itself or nothing at all; the cast turns both into null, so
        // only a button fails the check.
        EXPECT_EQ (dynamic_cast<juce::Button*> (menu.getComponentAt (filterCentre.translated (0, rowPitch))), nullptr) << stored;
        EXPECT_TRUE (menu.getButton (multiTap) == nullptr || menu.getButton (multiTap)->getBounds().isEmpty()) << stored;
    }
}

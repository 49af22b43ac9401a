/*
 * Checks the editor's top button row, its master section and its tooltip line, with exact
 * captions, pixel bounds and colours. Most tests open a whole editor with OpenEditor and reach the
 * panels through getMainPanel(), while the tooltip tests build a Vorbel4_TooltipPanel on its own.
 * Changes to the processor and clicks made with triggerClick() are followed by
 * deliverPendingMessages() where their effect on a widget or a tree is read. Knob moves and undo
 * are read back at once.
 */
#include "gui/editor/EditorTestSupport.h"

#include "gui/GuiFakes.h"

#include <gtest/gtest.h>

using qoguitest::OpenEditor;

namespace
{
using R = juce::Rectangle<int>;
} // namespace

TEST (TopBar, RowOfSixButtonsWithTheirCaptionsIdsTipsAndBounds)
{
    OpenEditor open;
    auto& bar = open.editor->getMainPanel()->getMenuPanel();

    // edges holds the connected-edge flags of juce::Button, where 1 is left and 2 is right: 3
    // joins a button on both sides, 1 on its left only.
    struct Row { Vorbel4_MenuPanel::ButtonIndex index; const char* caption; const char* id; const char* tip; int edges; R bounds; };
    // Neighbours stand 2 pixels apart, so a changed width moves every button after it: Menu ends
    // at 84 + 48 = 132 and Preset starts at 134.
    for (const auto& row : { Row { Vorbel4_MenuPanel::menu, "Menu", "menu", "Menu", 3, { 84, 6, 48, 20 } },
                             Row { Vorbel4_MenuPanel::presetName, "Preset", "preset", "Preset", 3, { 134, 6, 257, 20 } },
                             Row { Vorbel4_MenuPanel::prevPreset, "<", "preset_left", "Previous preset", 3, { 393, 6, 25, 20 } },
                             Row { Vorbel4_MenuPanel::nextPreset, ">", "preset_right", "Next preset", 3, { 420, 6, 25, 20 } },
                             Row { Vorbel4_MenuPanel::save, "Save", "save", "Overwrites the existing preset", 3, { 447, 6, 52, 20 } },
                             Row { Vorbel4_MenuPanel::saveAs, "Save as", "saveas", "Saves as a new preset", 1, { 501, 6, 63, 20 } } })
    {
        auto& button = bar.getButton (row.index);
        EXPECT_EQ (button.getButtonText(), row.caption);
        EXPECT_EQ (button.getComponentID(), row.id);
        EXPECT_EQ (button.getTooltip(), row.tip);
        EXPECT_EQ (button.getConnectedEdgeFlags(), row.edges) << row.id;
        EXPECT_EQ (button.getBounds(), row.bounds) << row.id;
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff3b3c3d));
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff303132));
    }
    // The tree starts with the same word as the button's caption, so the table above holds
    // whichever of the two the button shows.
    EXPECT_EQ (open.processor.filtermain.getProperty ("presetname").toString(), "Preset");

    // A bar too narrow for its first slice drops the empty slices: what is left of the row
    // becomes the first entry, which stays empty, and no button gets bounds.
    bar.setSize (10, 30);
    for (int k = 0; k < Vorbel4_MenuPanel::numButtons; ++k)
        EXPECT_TRUE (bar.getButton ((Vorbel4_MenuPanel::ButtonIndex) k).getBounds().isEmpty()) << k;
}

TEST (TopBar, FollowsThePresetNameButKeepsItsCaptionForAnEmptyName)
{
    OpenEditor open;
    auto& button = open.editor->getMainPanel()->getMenuPanel().getButton (Vorbel4_MenuPanel::presetName);

    open.processor.setPresetName ("Glass Keys");
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (button.getButtonText(), "Glass Keys");

    // The empty name is written straight to the tree. The button has to hold on to the last name
    // it showed, Glass Keys, and neither go blank nor return to Preset.
    open.processor.filtermain.setProperty ("presetname", "", nullptr);
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (button.getButtonText(), "Glass Keys");
}

TEST (TopBar, SaveMenuAndConfirmationReachTheEditorsSaveCommands)
{
    const auto menu = Vorbel4_MenuPanel::makeSaveMenu();
    juce::StringArray items;
    // The menu is read without being shown. Each item becomes text=id, so one comparison covers
    // the captions, the ids and their order.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.add (it.getItem().text + "=" + juce::String (it.getItem().itemID));
    EXPECT_EQ (items.joinIntoString ("|"), "Overwrite=1000|Save as new=1001");

    qoguitest::ScratchFolder scratch;
    OpenEditor open;
    const auto file = scratch.folder.getChildFile ("Bank/Current.qovorb4");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (open.processor.getXmlStateForSaveingPreset ({}).writeTo (file));
    // The file must exist while it is loaded and be gone before the save, so that the overwrite
    // has a target it can't find and reports it.
    open.editor->loadPresetWithFile (file);
    ASSERT_TRUE (file.deleteFile());

    // Overwrite of a vanished file: the editor's report shows it took the overwrite road.
    open.editor->getMainPanel()->getMenuPanel().calloutBoxButtonIsClicked (0);
    // Ends the test when no window came up, because the next line dereferences the pointer.
    ASSERT_NE (open.editor->getMessageWindow(), nullptr);
    EXPECT_EQ (open.editor->getMessageWindow()->getTitle(), "Preset folder not found");

    // Without an editor above it the bar does nothing.
    QoParamAttacher looseAttacher (64, nullptr);
    Vorbel4_MenuPanel loose (open.processor.filtermain, open.processor.canUndo, open.processor.canRedo, looseAttacher);
    loose.calloutBoxButtonIsClicked (0);
    loose.getButton (Vorbel4_MenuPanel::save).triggerClick();
}

TEST (MasterSection, KnobsAndLockSitAtTheirBoundsAndCarryTheirTips)
{
    OpenEditor open;
    auto& master = open.editor->getMainPanel()->getMasterPanel();

    EXPECT_EQ (master.getTitleLabel().getBounds(), R (10, 7, 65, 19));
    EXPECT_EQ (master.getTitleLabel().getText(), "MASTER");
    EXPECT_EQ (master.getInKnob().getBounds(), R (13, 46, 59, 57));
    EXPECT_EQ (master.getDryWetKnob().getBounds(), R (13, 123, 59, 57));
    EXPECT_EQ (master.getOutKnob().getBounds(), R (13, 200, 59, 60));
    EXPECT_EQ (master.getLockButton().getBounds(), R (15, 281, 55, 25));

    EXPECT_EQ (master.getInKnob().getTooltip(), "Controls the input gain");
    EXPECT_EQ (master.getOutKnob().getTooltip(), "Controls the output gain");
    EXPECT_EQ (master.getDryWetKnob().getTooltip(), "Adjusts the dry/wet balance");
    // The lock button carries its background as a property, in hex text with the alpha byte first.
    EXPECT_EQ (master.getLockButton().getProperties()["bgcolor"].toString(), "ff4e4e4e");
    // JUCE measures rotary angles clockwise from twelve o'clock, so 1.25 pi, or 225 degrees,
    // starts the knob at the lower left.
    EXPECT_FLOAT_EQ (master.getInKnob().getRotaryParameters().startAngleRadians, 1.25f * juce::MathConstants<float>::pi);

    // No part of the layout fits into 2 by 2 pixels, so the children must end up empty and not
    // keep the bounds checked above.
    master.setSize (2, 2);
    for (auto* child : master.getChildren())
        EXPECT_TRUE (child->getBounds().isEmpty());
}

TEST (MasterSection, KnobsMoveTheirParametersAndTheLockWritesTheMainTreeWithUndo)
{
    OpenEditor open;
    auto& master = open.editor->getMainPanel()->getMasterPanel();
    // The presence is checked apart from the value, because a missing property also converts to 0
    // and would pass the next line.
    EXPECT_TRUE (open.processor.maintree.hasProperty ("lock"));
    EXPECT_EQ ((int) open.processor.maintree.getProperty ("lock"), 0);

    struct Case { FxKnob* knob; const char* id; };
    for (const auto c : { Case { &master.getInKnob(), "A0_h0" }, Case { &master.getDryWetKnob(), "A0_j0" },
                          Case { &master.getOutKnob(), "A0_i0" } })
    {
        auto* parameter = open.processor.apvts.getParameter (c.id);
        // The knob works in the parameter's plain range while getValue() is normalised, so 0.25 is
        // converted on the way in and expected back as 0.25.
        const auto target = parameter->convertFrom0to1 (0.25f);
        // With the synchronous notification the knob's listeners run inside this call, so the
        // parameter can be read on the next line.
        c.knob->setValue (target, juce::sendNotificationSync);
        EXPECT_NEAR (parameter->getValue(), 0.25f, 1.0e-4f) << c.id;
    }

    // Gives the lock a transaction of its own. Without it the undo below would also take back
    // whatever undoable changes came before the click.
    open.processor.undoManager.beginNewTransaction();
    master.getLockButton().triggerClick();
    qoguitest::deliverPendingMessages();
    EXPECT_EQ ((int) open.processor.maintree.getProperty ("lock"), 1);
    open.processor.undoManager.undo();
    EXPECT_EQ ((int) open.processor.maintree.getProperty ("lock"), 0);
}

TEST (TooltipLine, LaysOutTheIconAndTextAndAsksOnlyTheComponentUnderTheMouse)
{
    Vorbel4_TooltipPanel line;
    line.setSize (1158, 23);
    EXPECT_EQ (line.getInfoIcon().getBounds(), R (2, 3, 18, 18));
    EXPECT_EQ (line.getTooltipText().getBounds(), R (33, 3, 787, 18));
    EXPECT_EQ (line.getTooltipText().getName(), "tooltip");

    auto& tips = line.getTooltipText();
    juce::TextButton parent, child;
    parent.setTooltip ("Parent tip");
    // The child has no tip of its own, so the empty result for it below shows that a parent's tip
    // is not borrowed.
    parent.addChildComponent (child);
    juce::Component plain;
    EXPECT_EQ (tips.getTipFor (nullptr), "");
    EXPECT_EQ (tips.getTipFor (&plain), "");
    EXPECT_EQ (tips.getTipFor (&parent), "Parent tip");
    EXPECT_EQ (tips.getTipFor (&child), "");

    // A modal component blocks what lies outside it, not what lies inside it.
    juce::Component modal;
    juce::TextButton inside;
    inside.setTooltip ("Inside");
    modal.addAndMakeVisible (inside);
    modal.setVisible (true);
    // The argument keeps the modal component from taking the keyboard focus; only its blocking of
    // other components matters here.
    modal.enterModalState (false);
    EXPECT_EQ (tips.getTipFor (&parent), "");
    EXPECT_EQ (tips.getTipFor (&inside), "Inside");
    modal.exitModalState (0);
    EXPECT_EQ (tips.getTipFor (&parent), "Parent tip");
}

TEST (TooltipLine, APollWithNothingUnderTheMouseClearsTheLine)
{
    Vorbel4_TooltipPanel line;
    auto& tips = line.getTooltipText();
    tips.setText ("Controls the input gain", juce::dontSendNotification);
    // The test needs the mouse to be over none of the components. Otherwise the poll would ask
    // that component for its tip and the line need not become empty.
    ASSERT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), nullptr);
    // Called by hand, so one poll happens now without waiting for the timer.
    tips.timerCallback();
    EXPECT_EQ (tips.getText(), "");
}

/*
 * Checks the editor window as a whole: its size and zoom, main menu, file drops, the context it
 * offers its child panels, and its message and editor windows. Scale is the shared state. The
 * processor holds windowScaleFactor, the editor opens from it, and zooming or closing writes it
 * back, while the content keeps its 1160 x 760 layout under one transform. Most tests call the
 * editor's handlers directly with a command id or file list, so no real menu or drag is needed. A
 * processor must be told through editorBeingDeleted() before an editor it created goes away.
 */
#include "gui/editor/EditorTestSupport.h"

#include "gui/GuiFakes.h"

#include <gtest/gtest.h>

using qoguitest::OpenEditor;

// The scale is held between 0.55 and 4. A stored 0.4 opens at 0.55, which gives 638 x 418, and 8
// opens at 4, which gives 4640 x 3040. The held value replaces the stored one.
TEST (EditorWindow, OpensAtTheStoredScaleWithinItsLimitsAndStoresTheScaleItOpenedAt)
{
    struct Case { float stored; int width, height; float storedAfter; };
    for (const auto c : { Case { 1.0f, 1160, 760, 1.0f }, Case { 0.4f, 638, 418, 0.55f }, Case { 8.0f, 4640, 3040, 4.0f },
                          Case { 1.5f, 1740, 1140, 1.5f } })
    {
        OpenEditor open (c.stored);
        ASSERT_NE (open.editor, nullptr);
        EXPECT_EQ (open.editor->getWidth(), c.width) << c.stored;
        EXPECT_EQ (open.editor->getHeight(), c.height) << c.stored;
        EXPECT_FLOAT_EQ (open.processor.windowScaleFactor, c.storedAfter) << c.stored;

        // The content stays laid out at the design size, drawn through one scale.
        auto* panel = open.editor->getMainPanel();
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 1160, 760));
        // Child bounds therefore stay in design units at any zoom; only this transform changes.
        EXPECT_EQ (panel->getTransform(), juce::AffineTransform::scale ((float) c.width / 1160.0f));
    }
}

TEST (EditorWindow, EveryHostButFlStudioMayResizeTheWindowAndTheCornerAlwaysMay)
{
    using Host = juce::PluginHostType;
    struct Case { Host::HostType host; bool hostMayResize; };
    for (const auto c : { Case { Host::FruityLoops, false }, Case { Host::UnknownHost, true }, Case { Host::Ardour, true },
                          Case { Host::BitwigStudio, true }, Case { Host::Reaper, true }, Case { Host::JUCEPluginHost, true } })
    {
        QOVorbel4AudioProcessor processor;
        processor.windowScaleFactor = 1.0f;
        // Built directly so that the host type can be chosen. The processor does not list this
        // editor as its active one, so no editorBeingDeleted() call is needed, and being declared
        // after the processor it is destroyed first.
        QOVorbel4AudioProcessorEditor editor (processor, c.host);
        EXPECT_EQ (editor.isResizable(), c.hostMayResize) << (int) c.host;

        // The corner is there in every host, and sizes keep to the limits and the aspect ratio.
        int corners = 0;
        // Counts the visible corners, because a second one on top of the first would go unnoticed
        // if the test only asked whether one exists.
        for (auto* child : editor.getChildren())
            corners += dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr && child->isVisible() ? 1 : 0;
        EXPECT_EQ (corners, 1) << (int) c.host;
        auto* constrainer = editor.getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        // The width limits are the scale limits times the design width: 0.55 x 1160 = 638 and 4 x
        // 1160 = 4640.
        EXPECT_EQ (constrainer->getMinimumWidth(), 638);
        EXPECT_EQ (constrainer->getMaximumWidth(), 4640);
        EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), (double) QOVorbel4AudioProcessorEditor::aspectRatio);
    }
}

TEST (EditorWindow, ZoomItemsGiveTheirTruncatedSizesAndStoreTheirFactor)
{
    OpenEditor open;
    auto& editor = *open.editor;

    struct Case { int percent, width, height; };
    // Two cases stand out. 50 % gives a width of 580, below the 638 that resizing allows, so zoom
    // items are not held to that minimum. 130 % of 760 is 988 on paper, but 987 is expected:
    // fractions are dropped, and a float result just under 988 loses its last pixel.
    for (const auto c : { Case { 50, 580, 380 }, Case { 100, 1160, 760 }, Case { 130, 1508, 987 }, Case { 140, 1624, 1064 },
                          Case { 200, 2320, 1520 } })
    {
        // Zoom ids go up by one for each 10 %, starting at 50 %, so 130 % is the first id plus 8.
        editor.menuItemSelected (QOVorbel4AudioProcessorEditor::firstZoomCommand + (c.percent - 50) / 10);
        EXPECT_EQ (editor.getWidth(), c.width) << c.percent;
        EXPECT_EQ (editor.getHeight(), c.height) << c.percent;
        EXPECT_FLOAT_EQ (open.processor.windowScaleFactor, (float) c.percent / 100.0f) << c.percent;
    }

    editor.menuItemSelected (QOVorbel4AudioProcessorEditor::resetWindowSizeCommand);
    EXPECT_EQ (editor.getBounds().getWidth(), 1160);
    EXPECT_EQ (editor.getBounds().getHeight(), 760);
    EXPECT_FLOAT_EQ (open.processor.windowScaleFactor, 1.0f);
}

TEST (EditorWindow, ClosingStoresTheFinalSizeAndScaleInTheSettingsFile)
{
    QOVorbel4AudioProcessor processor;
    processor.windowScaleFactor = 1.0f;
    {
        std::unique_ptr<QOVorbel4AudioProcessorEditor> editor (
            dynamic_cast<QOVorbel4AudioProcessorEditor*> (processor.createEditorIfNeeded()));
        editor->menuItemSelected (QOVorbel4AudioProcessorEditor::firstZoomCommand + 10); // 150 %
        // Called while the editor still has its size. The block then ends and destroys it, so the
        // settings below are read after closing is complete.
        processor.editorBeingDeleted (editor.get());
    }

    auto* file = processor.appProperties.getUserSettings();
    ASSERT_NE (file, nullptr);
    EXPECT_EQ (file->getIntValue ("window_width"), 1740);
    EXPECT_EQ (file->getIntValue ("window_height"), 1140);
    EXPECT_FLOAT_EQ ((float) file->getDoubleValue ("window_scalefactor"), 1.5f);
}

TEST (EditorWindow, MainMenuHoldsItsItemsAndIdsAndGrowsWithTheZoom)
{
    const auto menu = QOVorbel4AudioProcessorEditor::makeMainMenu();
    juce::StringArray lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        // Writes each entry as text=id and each separator as "-", so that order, wording and ids
        // are compared in one string. The "Resize" entry only opens a submenu and has id 0.
        lines.add (item.isSeparator ? juce::String ("-") : item.text + "=" + juce::String (item.itemID));
        if (item.subMenu != nullptr)
        {
            juce::StringArray zooms;
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                zooms.add (sub.getItem().text + "=" + juce::String (sub.getItem().itemID));
            // 50 % to 200 % in steps of 10 makes 16 items, with ids running from 100000019 to
            // 100000034.
            EXPECT_EQ (zooms.size(), 16);
            EXPECT_EQ (zooms[0], "50%=100000019");
            EXPECT_EQ (zooms[8], "130%=100000027");
            EXPECT_EQ (zooms[15], "200%=100000034");
        }
    }
    EXPECT_EQ (lines.joinIntoString ("|"),
               "Initialize All Param Values=100000003|-|Set Preset Folder Location=100000006|Open Preset Folder=100000007|-|"
               "Resize=0|-|Reset Window Size=100000014|-|Visit Kelvorn=100000008|Go to Manual Page=100000009|"
               "Bug Report=100000010|-|About=100000013");

    OpenEditor open;
    auto& button = open.editor->getMainPanel()->getMenuPanel().getButton (Vorbel4_MenuPanel::menu);
    auto options = open.editor->makeMainMenuOptions (button);
    EXPECT_EQ (options.getMinimumWidth(), 266);
    EXPECT_EQ (options.getStandardItemHeight(), 26);
    EXPECT_EQ (options.getMaximumNumColumns(), 16);
    EXPECT_EQ (options.getTargetComponent(), &button);

    open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::lastZoomCommand);
    // The options are fetched again because they hold the sizes from when they were made. At
    // double zoom 533 is not twice 266, nor 53 twice 26: scaling comes before the cut to whole
    // pixels, so doubling the whole numbers would fall one short.
    options = open.editor->makeMainMenuOptions (button);
    EXPECT_EQ (options.getMinimumWidth(), 533);
    EXPECT_EQ (options.getStandardItemHeight(), 53);
}

TEST (EditorWindow, OnlyTheFirstDroppedFileWithTheExactExtensionIsLoaded)
{
    // Declared first so that it is destroyed last, after the editors in this test.
    qoguitest::ScratchFolder scratch;
    OpenEditor source;
    const auto preset = scratch.folder.getChildFile ("Dropped.qovorb4");
    // Writes a real preset, so the one case that should load has valid content and the others
    // differ only in the file list.
    ASSERT_TRUE (source.processor.getXmlStateForSaveingPreset ({}).writeTo (preset));
    const auto capitals = scratch.folder.getChildFile ("Capitals.QOVORB4");
    ASSERT_TRUE (preset.copyFileTo (capitals));
    const auto text = scratch.folder.getChildFile ("notes.txt");
    ASSERT_TRUE (text.replaceWithText ("hello"));

    struct Case { juce::StringArray files; bool loads; };
    // Only the first entry counts. A preset behind a text file is ignored, and the extension's
    // case must match. An empty list and a folder must do nothing.
    for (const auto& c : { Case { {}, false },
                           Case { { capitals.getFullPathName() }, false },
                           Case { { scratch.folder.getFullPathName() }, false },
                           Case { { text.getFullPathName(), preset.getFullPathName() }, false },
                           Case { { preset.getFullPathName(), text.getFullPathName() }, true } })
    {
        // A new processor and editor for each case, so that a preset loaded earlier can't pass for
        // this one's result.
        OpenEditor open;
        // Interest is shown in any drag, even an empty list; the choice is made on the drop.
        EXPECT_TRUE (open.editor->isInterestedInFileDrag (c.files));
        open.editor->filesDropped (c.files, 10, 10);
        // Indexing an empty StringArray yields an empty string, so files[0] is fine in the message
        // for the empty case too.
        EXPECT_EQ (open.processor.curPresetPath, c.loads ? preset.getFullPathName() : juce::String()) << c.files[0];
        EXPECT_EQ (open.processor.filtermain.getProperty ("presetname").toString(), c.loads ? "Dropped" : "Preset")
            << c.files[0];
    }
}

TEST (EditorWindow, ImplementsTheEditorContextWithTheProcessorsValuesAndTrackIds)
{
    OpenEditor open;
    // Starts from a nested panel to show that the context is found by going up through the
    // parents.
    auto* context = QoGuiContext::findEditor (open.editor->getMainPanel()->getMasterPanel());
    ASSERT_EQ (context, open.editor.get());
    EXPECT_EQ (&context->getEditorProcessor(), &open.processor);
    // Asks whether both Values share one source, not whether they are equal now. A change on
    // either side must reach the other.
    EXPECT_TRUE (context->getModDisplayValue().refersToSameSourceAs (open.processor.modPolarityToggle));
    EXPECT_TRUE (context->getModHoverValue().refersToSameSourceAs (open.processor.modAssignIndicator));
    EXPECT_TRUE (context->getModRackValue().refersToSameSourceAs (open.processor.modRackToggle));
    EXPECT_TRUE (context->getTrackHoverValue().refersToSameSourceAs (open.processor.trkAssignIndicator));

    const auto& ids = open.editor->getTrackIds();
    ASSERT_EQ (ids.size(), 16);
    EXPECT_EQ (ids[0], "tsq1");
    EXPECT_EQ (ids[15], "tsq16");
}

TEST (EditorWindow, AboutCoversTheWindowAndAClickClosesIt)
{
    OpenEditor open;
    // Opens another message first. The checks that follow must find About, so it has to take the
    // earlier window's place.
    open.editor->openPresetFolderNotFoundWndw();
    open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::aboutCommand);

    auto* about = open.editor->getMessageWindow();
    ASSERT_NE (about, nullptr);
    EXPECT_TRUE (about->getTitle().startsWith ("QO-Vorbel4"));
    EXPECT_TRUE (about->getTitle().contains ("VST is a trademark of Steinberg Media Technologies GmbH"));
    EXPECT_EQ (about->getBounds(), juce::Rectangle<int> (0, 0, 1160, 760));
    // The box keeps 266 from each edge: 1160 - 2 x 266 = 628 and 760 - 2 x 266 = 228. The font is
    // a share of the title's height, 0.15 x 144 = 21.6.
    EXPECT_EQ (about->getBoxArea(), juce::Rectangle<int> (266, 266, 628, 228));
    EXPECT_EQ (about->getTitleArea(), juce::Rectangle<int> (300, 300, 560, 144));
    EXPECT_FLOAT_EQ (about->getFontFactor() * (float) about->getTitleArea().getHeight(), 21.6f);

    // Over the scaled content: the content is not under the pointer anywhere.
    open.editor->setVisible (true);
    EXPECT_EQ (open.editor->getComponentAt (600, 700), about);

    about->mouseDown (qoguitest::mouseEvent (*about));
    // Lets posted messages run before the check, so that a removal put off until the window's own
    // mouse handler has returned is done by then.
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (open.editor->getMessageWindow(), nullptr);
}

TEST (EditorWindow, PresetChangedClosesAnOpenEditorWindow)
{
    OpenEditor open;
    auto* panel = open.editor->getMainPanel();
    // A plain component is enough, since only the slot is tested and not what is in it.
    panel->openEditorWindow (Plugin_MainPanel::shaperWindow, std::make_unique<juce::Component>());
    ASSERT_NE (panel->getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);

    // An unrelated command comes first, to show that the closing below is due to the preset
    // command and not to just any message.
    open.editor->handleCommandMessage (12345);
    EXPECT_NE (panel->getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);
    open.editor->handleCommandMessage (QOVorbel4AudioProcessor::presetChangedCommand);
    EXPECT_EQ (panel->getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);
}

// Gallery page of the control sequencer: the strip switched on with a pattern drawn, switched
// off, and running free; the grid editor window in the editor and alone, a block being stretched
// in the grid, and the side columns close up.

#include "GalleryFamilies.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"
#include "gui/editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

namespace
{
// Takes pictures of the control sequencer from a real processor and editor, without a host.
// Patterns go into the processor's tree first, then parameters are set and the message loop turns
// so that the controls can follow. addPicture renders a component at once and gives the sheet only
// the image, so later changes, or the end of the editor, do not touch earlier pictures. The steps
// build on one another: a parameter keeps its value until a later step sets it again.
void addPicture (GallerySheet& sheet, const juce::String& caption, juce::Component& component, juce::Rectangle<int> area)
{
    const auto image = component.createComponentSnapshot (area);
    sheet.addDrawing (caption, [image] (juce::Graphics& g, juce::Rectangle<int> cell)
    {
        // Scales the image to the cell, up or down, and keeps its proportions.
        g.drawImageWithin (image, cell.getX(), cell.getY(), cell.getWidth(), cell.getHeight(), juce::RectanglePlacement::centred);
    });
}

/** Sets host parameters by ID to plain values, then lets the controls follow. */
void setParameters (QOVorbel4AudioProcessor& processor, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [id, value] : values)
    {
        // The ID has to exist, since the result is used without a test. The host call takes 0 to
        // 1, hence the conversion from the plain value.
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    // Timers and async updates run only while the loop turns. An empty list therefore just waits
    // 250 ms.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
}

// A ValueTree is a handle to shared data, so the by-value parameter still writes into the caller's
// tree. The null arguments leave out undo.
void storePattern (juce::ValueTree trigseq, int patternNumber, const juce::StringArray& blocks)
{
    auto node = trigseq.getOrCreateChildWithName ("gridptrn" + juce::String (patternNumber), nullptr);
    for (int i = 0; i < blocks.size(); ++i)
        node.setProperty ("G_" + juce::String (i + 1), blocks[i], nullptr);
}
} // namespace

void fillCtrlSeq (GallerySheet& sheet)
{
    // Declared first, so it is in place before the processor is built and goes only after the
    // processor is destroyed.
    const ScopedScratchHome home;
    QOVorbel4AudioProcessor processor;
    auto& trigseq = processor.trigseq;
    storePattern (trigseq, 1, { "0_0_4", "0_8_2", "1_4_4", "2_0_1", "2_2_1", "2_4_1", "2_6_1", "3_12_8", "5_16_16",
                                "7_1_3", "9_20_6", "12_28_4", "15_30_8" });
    storePattern (trigseq, 3, { "4_0_32", "6_3_5", "8_10_2" });
    trigseq.setProperty ("A6_j0", "Kick", nullptr);
    trigseq.setProperty ("A6_j1", "Snare gate", nullptr);
    trigseq.setProperty ("A6_l1", 0.5, nullptr);
    trigseq.setProperty ("A6_l3", 0.255, nullptr);

    // createEditorIfNeeded hands ownership to the caller, here to the unique_ptr.
    std::unique_ptr<QOVorbel4AudioProcessorEditor> editor (
        dynamic_cast<QOVorbel4AudioProcessorEditor*> (processor.createEditorIfNeeded()));
    auto& main = *editor->getMainPanel();
    auto& strip = main.getCtrlSeqPanel();
    const auto stripArea = strip.getBounds().expanded (6);

    setParameters (processor, { { "S_g0", 1.0f } });
    addPicture (sheet, "strip on, pattern A, 1/16", main, stripArea);

    setParameters (processor, { { "S_g0", 0.0f } });
    addPicture (sheet, "strip off", main, stripArea);

    // Going by the captions, S_i0 counts patterns from 0 while the tree nodes count from 1: value
    // 2 is pattern C, stored above as number 3.
    setParameters (processor, { { "S_g0", 1.0f }, { "S_b0", 0.0f }, { "S_e0", 0.7f }, { "S_f0", -0.3f }, { "S_h0", 7.0f },
                                { "S_i0", 2.0f } });
    addPicture (sheet, "free 0.36 Hz, shuffle -30%, size 8, pattern C", main, stripArea);

    setParameters (processor, { { "S_b0", 1.0f }, { "S_c0", 1.0f }, { "S_i0", 0.0f } });
    strip.getPreview().getOpenButton().setToggleState (true, juce::sendNotification);
    // Sets nothing, but gives the window just opened time to appear before the picture.
    setParameters (processor, {});
    addPicture (sheet, "grid editor window in the editor", main, main.getLocalBounds());

    auto* window = dynamic_cast<TrigSeqAdvPanel*> (main.getEditorWindow (Plugin_MainPanel::trigSeqWindow));
    if (window == nullptr)
        return;
    addPicture (sheet, "grid editor window, 1/16T", *window, window->getLocalBounds());

    // A press near the right end of the block on track 3, held while stretched to step 24.
    auto& grid = window->getGridPanel();
    const auto& cells = grid.getCells (3);
    // The block stored as 3_12_8 starts at step 12 and is 8 long, so its last cell is 12 + 8 - 1 =
    // 19. The 4 px shift moves the press from the cell's centre towards its right edge.
    const auto press = cells.getRectangle (19).getCentre().translated (4.0f, 0.0f);
    const auto to = cells.getRectangle (24).getCentre();
    const auto now = juce::Time::getCurrentTime();
    const auto event = [&] (juce::Point<float> at)
    {
        // The press point stays the mouse-down position throughout, and the last argument marks a
        // drag once the pointer has left it.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &grid, &grid, now, press, now, 1, at != press);
    };
    grid.getComponentAt (press.toInt());
    grid.mouseMove (event (press));
    grid.mouseDown (event (press));
    grid.mouseDrag (event (to));
    // Taken between drag and release, as the caption's state exists only then.
    addPicture (sheet, "grid: the block on track 4 stretched, button held", grid, grid.getLocalBounds());
    grid.mouseUp (event (to));

    const auto sideColumns = window->getLabelPanel().getBounds().getUnion (window->getRndRstPanel().getBounds());
    addPicture (sheet, "names, drag items, probabilities, dice", *window, sideColumns.expanded (4).withHeight (200));

    // The processor remembers its active editor and must be told before the unique_ptr deletes it.
    processor.editorBeingDeleted (editor.get());
}

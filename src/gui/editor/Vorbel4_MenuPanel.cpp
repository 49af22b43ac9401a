/*
 * Runs the editor's top bar: Undo and Redo, the Menu button, the preset name with its two arrows,
 * and the save buttons. On a click the surrounding editor is looked up and the command is passed
 * to it. Nothing here is polled: shared Values report when undo or redo becomes possible and when
 * the preset name changes, and valueChanged() updates the buttons. Undo and redo run on the
 * processor's undo manager, between two calls that tell the editor.
 */
#include "gui/editor/Vorbel4_MenuPanel.h"

#include "gui/base/QoGuiContracts.h"
#include "gui/editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

Vorbel4_MenuPanel::Vorbel4_MenuPanel (juce::ValueTree filterMainTree, juce::Value canUndo, juce::Value canRedo,
                                      QoParamAttacher& attacher)
    : accentColour (theme->colour[0])
{
    canUndoValue.referTo (canUndo);
    canRedoValue.referTo (canRedo);
    canUndoValue.addListener (this);
    canRedoValue.addListener (this);

    setUpButton (menu, "Menu", "menu", "Menu", 3, [this]
    {
        if (auto* editor = findEditor())
            editor->openMyPluginMenu (getButton (menu));
    });
    setUpButton (presetName, {}, "preset", "Preset", 3, [this] { openPresetMenu(); });

    // Listening first: binding the label notifies at once, so the name shows from the start.
    presetNameHolder.getTextValue().addListener (this);
    attacher.attachToLabel (filterMainTree, "presetname", "Preset", presetNameHolder);

    setUpButton (prevPreset, "<", "preset_left", "Previous preset", 3, [this]
    {
        if (auto* editor = findEditor())
            editor->presetArrow (0);
    });
    setUpButton (nextPreset, ">", "preset_right", "Next preset", 3, [this]
    {
        if (auto* editor = findEditor())
            editor->presetArrow (1);
    });
    setUpButton (save, "Save", "save", "Overwrites the existing preset", 3, [this] { openOverWritePresetWndw(); });
    setUpButton (saveAs, "Save as", "saveas", "Saves as a new preset", 1, [this]
    {
        if (auto* editor = findEditor())
            editor->menuItemSelected (QOVorbel4AudioProcessorEditor::saveAsCommand);
        getButton (saveAs).setState (juce::Button::buttonNormal);
    });

    setUpButton (undoButton, "Undo", "undo", "Undo", 3, [this] { undoOrRedo (false); });
    setUpButton (redoButton, "Redo", "redo", "Redo", 3, [this] { undoOrRedo (true); });
    // The listeners were added after the Values were bound, so the starting state is read here
    // once. A number above 0.5 counts as true.
    undoButton.setEnabled ((double) canUndoValue.getValue() > 0.5);
    redoButton.setEnabled ((double) canRedoValue.getValue() > 0.5);
}

Vorbel4_MenuPanel::~Vorbel4_MenuPanel()
{
    canUndoValue.removeListener (this);
    canRedoValue.removeListener (this);
    presetNameHolder.getTextValue().removeListener (this);
}

void Vorbel4_MenuPanel::setUpButton (ButtonIndex index, const juce::String& caption, const juce::String& componentId,
                                     const juce::String& tooltip, int connectedEdges, std::function<void()> onClick)
{
    setUpButton (getButton (index), caption, componentId, tooltip, connectedEdges, std::move (onClick));
}

void Vorbel4_MenuPanel::setUpButton (juce::TextButton& button, const juce::String& caption, const juce::String& componentId,
                                     const juce::String& tooltip, int connectedEdges, std::function<void()> onClick)
{
    addAndMakeVisible (button);
    button.setLookAndFeel (&presetButtonLaf.get());
    button.getProperties().set ("fontsize", 0.6);
    button.setColour (juce::TextButton::buttonColourId, theme->colour[0].brighter (0.06f));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb));
    button.setColour (juce::TextButton::textColourOnId, accentColour);

    button.setButtonText (caption);
    button.setComponentID (componentId);
    button.setTooltip (tooltip);
    // Edge flags add up: 1 is left and 2 is right, so 3 joins a button on both sides and 1, used
    // by Save as, on the left alone.
    button.setConnectedEdges (connectedEdges);
    button.onClick = std::move (onClick);
}

void Vorbel4_MenuPanel::resized()
{
    const auto trunc = [] (float x) { return (int) x; };
    const auto w = getWidth(), h = getHeight();

    // The top strip t is 8 percent of the height, within 1 to 10 pixels but no more than the
    // height itself. A bar of 576 x 30 gives t 2, mx 10 and my 4, hence a row of 556 x 20 that
    // then loses a pixel at each end.
    const auto t = juce::jmin (h, juce::jlimit (1, 10, trunc ((float) h * 0.08f)));
    const auto mx = juce::jmax (trunc ((float) w * 0.018f), 2);
    const auto my = trunc ((float) (h - t) * 0.15f);
    auto row = juce::Rectangle<int> (mx, t + my, juce::jmax (w - 2 * mx, 0), juce::jmax (h - t - 2 * my, 0));
    row.removeFromLeft (1);
    row.removeFromRight (1);

    // Each slice is measured from the first one; a RectangleList drops empty slices, which
    // shifts the later ones forward on a very narrow bar.
    slices.clear();
    // With r at 554 the first slice is 72 wide, and the others follow from u = 72: 50, 259, 27,
    // 27, 54 and the last 65 pixels.
    const auto r = row.getWidth();
    const auto firstWidth = [this] { return slices.getNumRectangles() > 0 ? slices.getRectangle (0).getWidth() : 0; };
    slices.addWithoutMerging (row.removeFromLeft (trunc ((float) r * 0.13f)));
    const auto u = (float) firstWidth();
    slices.addWithoutMerging (row.removeFromLeft (trunc (u * 0.7f)));
    slices.addWithoutMerging (row.removeFromLeft (trunc (u * 3.6f)));
    slices.addWithoutMerging (row.removeFromLeft (trunc (u * 0.38f)));
    slices.addWithoutMerging (row.removeFromLeft (slices.getNumRectangles() > 3 ? slices.getRectangle (3).getWidth() : 0));
    slices.addWithoutMerging (row.removeFromLeft (trunc (u * 0.76f)));
    slices.addWithoutMerging (row);

    // Undo and Redo share the place left of the Menu button.
    auto undoPlace = slices.getNumRectangles() > 0 ? slices.getRectangle (0) : juce::Rectangle<int>();
    // Both halves get the same width: 72 gives 36 each, drawn 34 wide after the one-pixel margins.
    // An odd width leaves one pixel unused.
    const auto half = undoPlace.getWidth() / 2;
    undoButton.setBounds (undoPlace.removeFromLeft (half).reduced (1, 0));
    redoButton.setBounds (undoPlace.withWidth (half).reduced (1, 0));

    // Slice 0 belongs to Undo and Redo, so slice k holds button k - 1. A button whose slice is
    // missing gets empty bounds instead of keeping those of an earlier layout.
    for (int k = 1; k <= (int) numButtons; ++k)
    {
        auto& button = getButton ((ButtonIndex) (k - 1));
        if (k < slices.getNumRectangles())
        {
            const auto s = slices.getRectangle (k);
            button.setBounds (s.getX() + 1, s.getY(), juce::jmax (s.getWidth() - 2, 0), s.getHeight());
        }
        else
        {
            button.setBounds ({});
        }
    }
}

void Vorbel4_MenuPanel::undoOrRedo (bool redo)
{
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    editor->aboutToUndoOrRedo();
    auto& params = static_cast<QoParamBase&> (editor->getEditorProcessor());
    auto& undo = params.undoManager;
    // The manager is asked again here, so a click steps nothing when no step is left, whatever the
    // button shows. The editor calls before and after run in either case.
    if (redo ? undo.canRedo() : undo.canUndo())
    {
        if (redo)
            undo.redo();
        else
            undo.undo();
        params.updateUndoRedoValues();
    }
    editor->undoRedoStepped();
}

// One callback serves three sources. They are told apart by what they refer to and not by address,
// since the Value passed in may be another object on the same source.
void Vorbel4_MenuPanel::valueChanged (juce::Value& v)
{
    if (v.refersToSameSourceAs (canUndoValue))
        undoButton.setEnabled ((double) v.getValue() > 0.5);
    if (v.refersToSameSourceAs (canRedoValue))
        redoButton.setEnabled ((double) v.getValue() > 0.5);

    if (! v.refersToSameSourceAs (presetNameHolder.getTextValue()))
        return;

    const auto name = v.toString();
    auto& button = getButton (presetName);
    if (name.isNotEmpty() && name != button.getButtonText())
        button.setButtonText (name);
}

void Vorbel4_MenuPanel::calloutBoxButtonIsClicked (int index)
{
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    // Index 0 overwrites and 1 saves as new; other values do nothing.
    if (index == 0)
        editor->menuItemSelected (QOVorbel4AudioProcessorEditor::saveOverCommand);
    else if (index == 1)
        editor->menuItemSelected (QOVorbel4AudioProcessorEditor::saveAsCommand);
}

juce::PopupMenu Vorbel4_MenuPanel::makeSaveMenu()
{
    juce::PopupMenu saveMenu;
    saveMenu.addItem (overwriteItem, "Overwrite");
    saveMenu.addItem (saveAsNewItem, "Save as new");
    return saveMenu;
}

void Vorbel4_MenuPanel::openOverWritePresetWndw()
{
    auto& saveButton = getButton (save);
    auto* editor = findEditor();
    if (editor == nullptr)
    {
        saveButton.setState (juce::Button::buttonNormal);
        return;
    }

    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (saveButton.getWidth())
                             .withStandardItemHeight ((int) ((float) saveButton.getHeight() * 1.5f))
                             .withParentComponent (editor)
                             .withTargetScreenArea (QoGuiContext::pointerArea())
                             .withTargetComponent (&saveButton);

    // The menu answers later, when the editor may be gone, hence the SafePointer. A dismissed menu
    // returns 0 and fails the range test. Otherwise the subtraction maps the items to savePreset()
    // modes 0 and 1, which needs their ids to be consecutive with overwriteItem first.
    makeSaveMenu().showMenuAsync (options, [safeEditor = juce::Component::SafePointer<QOVorbel4AudioProcessorEditor> (editor)] (int result)
    {
        if (safeEditor != nullptr && result >= overwriteItem && result <= saveAsNewItem)
            safeEditor->savePreset (result - overwriteItem);
    });
    saveButton.setState (juce::Button::buttonNormal);
}

void Vorbel4_MenuPanel::openPresetMenu()
{
    auto& button = getButton (presetName);
    auto* editor = findEditor();
    if (editor == nullptr)
    {
        button.setState (juce::Button::buttonNormal);
        return;
    }

    editor->openPresetMenu (button);
    button.setState (juce::Button::buttonNormal);
}

// Gives null until the panel sits inside an editor, so the callers look it up anew on each use and
// check the result, instead of storing it in the constructor.
QOVorbel4AudioProcessorEditor* Vorbel4_MenuPanel::findEditor() const
{
    return findParentComponentOfClass<QOVorbel4AudioProcessorEditor>();
}

/*
 * Turns a held press on a snapshot button into a drag, and a drop on another button into a
 * question whether to copy. The dragged button publishes its index as a component property, which
 * the target reads back through getSrcIndex. itemDropped then opens a QoConfirmWndw in a call-out
 * box and returns. Its OK button runs copySnapshot on the processor's tree and has the processor
 * recall its pattern data; Cancel only closes the box.
 */
#include "gui/base/SnapButtonBase.h"

#include "gui/base/QoGuiContracts.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModSrcHandler.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr double alwaysOpen = 1.0;

// Ctrl-click, the context-menu gesture on macOS, counts like the right button on every platform.
bool isMenuGesture (const juce::MouseEvent& e)
{
    return e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}

// Tracks count from 1 here, so the first key is prob1.
juce::Identifier probabilityKey (int track)
{
    return "prob" + juce::String (track);
}

/** The sixteen track probabilities of source (1.0 for each it lacks, or all when it is invalid)
    written into target. */
void copyProbabilities (const juce::ValueTree& source, juce::ValueTree& target)
{
    // Every key is written, so no probability of the target's previous pattern survives.
    for (int track = 1; track <= ModSrcHandler::numTracks; ++track)
        target.setProperty (probabilityKey (track), source.getProperty (probabilityKey (track), alwaysOpen), nullptr);
}
} // namespace

//==============================================================================
SnapButtonBase::SnapButtonBase (int index)
    : snapshotIndex (index)
{
}

// A juce::Component cannot be copied, so the bases are built afresh; text, colours and click
// handlers do not carry over.
SnapButtonBase::SnapButtonBase (const SnapButtonBase& other)
    : juce::TextButton(), juce::DragAndDropTarget(), snapshotIndex (other.snapshotIndex)
{
}

SnapButtonBase::~SnapButtonBase() = default;

void SnapButtonBase::mouseDown (const juce::MouseEvent& e)
{
    // A menu gesture is kept from TextButton, so it neither presses the button nor leads to a
    // click for the owner.
    if (isMenuGesture (e))
        setState (buttonNormal);
    else
        juce::TextButton::mouseDown (e);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& e)
{
    // The test is repeated because Ctrl may have been pressed since the mouse went down. The base
    // then misses the release and sends no click, and setState clears the pressed look.
    if (isMenuGesture (e))
        setState (buttonNormal);
    else
        juce::TextButton::mouseUp (e);
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDrag (e);

    // The hold time is checked on drag events and not by a timer, so a press held still starts
    // nothing until the pointer moves.
    if (e.getLengthOfMousePress() < holdBeforeDragMs)
        return;

    // Drag events keep arriving while a drag is under way; the second test keeps them from
    // starting another.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // Stored as index + 1, so button A publishes 1 and a text that is no number, which reads back
    // as 0, cannot be taken for A.
    getProperties().set (snapIndexProperty, snapshotIndex + 1);
    // The snapshot of an opaque component has no alpha channel, which multiplyAllAlphas needs,
    // hence the conversion to ARGB.
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.9f);
    // The last argument lets the drag reach other JUCE windows, so the target methods have to test
    // for the same editor.
    container->startDragging (dragDescription, this, juce::ScaledImage (image, 1.0), true);
}

int SnapButtonBase::getSrcIndex (const SourceDetails& details) const
{
    // sourceComponent is a weak reference and turns null when the dragged button is deleted during
    // the drag.
    const auto* source = details.sourceComponent.get();
    if (source == nullptr || ! source->getProperties().contains (snapIndexProperty))
        return -1;

    return source->getProperties()[snapIndexProperty].toString().getIntValue();
}

bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString() == dragDescription && QoGuiContext::isFromSameEditor (details, *this);
}

void SnapButtonBase::itemDragEnter (const SourceDetails& details)
{
    if (getSrcIndex (details) >= 1)
        setState (buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails&)
{
    setState (buttonNormal);
}

bool SnapButtonBase::shouldDrawDragImageWhenOver()
{
    return true;
}

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    // A missing source gives −2 here and an unreadable index −1; both fail the range test below.
    const auto source = getSrcIndex (details) - 1;
    if (source == snapshotIndex)
        return;

    if (! juce::isPositiveAndBelow (source, numSnapshots) || ! QoGuiContext::isFromSameEditor (details, *this))
        return;

    // Index 0 becomes A and index 11 becomes L, so dropping source 2 on button 4 asks to copy from
    // C into E.
    for (int i = 0; i < numSnapshots; ++i)
        snapshotLetters[(size_t) i] = juce::String::charToString ((juce::juce_wchar) ('A' + i));

    const auto message = "Copy Snapshot from " + snapshotLetters[(size_t) source] + " into "
                         + snapshotLetters[(size_t) snapshotIndex] + " ?";

    if (auto* editor = QoGuiContext::findEditor (*this))
    {
        auto& editorComponent = editor->getEditorComponent();
        const auto width = (float) editorComponent.getWidth();
        // Both sides are fractions of the editor's width, so the window keeps its proportions: 170
        // by 80 for an editor 1000 px wide.
        auto window = std::make_unique<QoConfirmWndw> ((int) (width * 0.17f), (int) (width * 0.08f), source, snapshotIndex,
                                                       *this, message, juce::Colour (0xff202020), juce::Colour (0xffdddddd));

        // The box takes ownership of the window and this call returns while the question is still
        // open. As the editor component is the parent, the area pointed at has to be in its
        // coordinates.
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (window),
                                                            editorComponent.getLocalArea (this, getLocalBounds()),
                                                            &editorComponent);
        box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff202020));
        box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff707070));
        box.setAlwaysOnTop (true);
    }

    setState (buttonNormal);
}

// ValueTree is a handle to shared data, so the edits reach the caller's tree although it is passed
// by value. A missing source grid removes the target's grid, whereas missing source probabilities
// set an existing target pattern to 1.0 throughout.
void SnapButtonBase::copySnapshot (juce::ValueTree ctrlSeqTree, int source, int target)
{
    const auto gridName = [] (int index) { return juce::Identifier (GateCtrlSeqData::gridPatternName + juce::String (index + 1)); };

    auto targetGrid = ctrlSeqTree.getChildWithName (gridName (target));
    if (! targetGrid.isValid())
    {
        targetGrid = juce::ValueTree (gridName (target));
        ctrlSeqTree.appendChild (targetGrid, nullptr);
    }

    const auto sourceGrid = ctrlSeqTree.getChildWithName (gridName (source));
    // copyPropertiesFrom also removes properties the source lacks, so nothing of the target's old
    // grid stays behind.
    if (sourceGrid.isValid())
        targetGrid.copyPropertiesFrom (sourceGrid, nullptr);
    else
        ctrlSeqTree.removeChild (targetGrid, nullptr); // an empty pattern empties the target

    auto probabilities = ctrlSeqTree.getChildWithName (GateCtrlSeqData::probPatternName);
    if (! probabilities.isValid())
        return;

    const auto patternName = [] (int index) { return juce::Identifier ("ptrn" + juce::String (index + 1)); };
    const auto sourcePattern = probabilities.getChildWithName (patternName (source));
    auto targetPattern = probabilities.getChildWithName (patternName (target));

    // With neither pattern present there is nothing to copy, and no pattern is created just to
    // hold defaults.
    if (! sourcePattern.isValid() && ! targetPattern.isValid())
        return;

    if (! targetPattern.isValid())
    {
        // The pattern is filled before it is appended, so listeners on the tree get one added
        // child with its values in place.
        targetPattern = juce::ValueTree (patternName (target));
        copyProbabilities (sourcePattern, targetPattern);
        probabilities.appendChild (targetPattern, nullptr);
        return;
    }

    copyProbabilities (sourcePattern, targetPattern);
}

//==============================================================================
SnapButtonBase::QoConfirmWndw::QoConfirmWndw (int width, int height, int source, int target, SnapButtonBase& ownerButton,
                                              juce::String text, juce::Colour background, juce::Colour textCol)
    : message (std::move (text)),
      backgroundColour (background),
      textColour (textCol),
      sourceIndex (source),
      targetIndex (target),
      owner (ownerButton)
{
    // This calls resized at once; the buttons are constructed members by now, though not yet
    // children.
    setSize (width, height);

    struct Colours { juce::TextButton* button; juce::uint32 off, on, textOff, textOn; };
    for (const auto& row : { Colours { &okButton, 0xff98605e, 0xffdddddd, 0xffdddddd, 0xff202020 },
                             Colours { &cancelButton, 0xff202020, 0xffdddddd, 0xffdddddd, 0xff202020 } })
    {
        row.button->setLookAndFeel (buttonLaf);
        row.button->setColour (juce::TextButton::buttonColourId, juce::Colour (row.off));
        row.button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (row.on));
        row.button->setColour (juce::TextButton::textColourOffId, juce::Colour (row.textOff));
        row.button->setColour (juce::TextButton::textColourOnId, juce::Colour (row.textOn));
        addAndMakeVisible (*row.button);
    }

    okButton.onClick = [this] { copyAndClose(); };
    cancelButton.onClick = [this] { close(); };
}

SnapButtonBase::QoConfirmWndw::~QoConfirmWndw() = default;

void SnapButtonBase::QoConfirmWndw::copyAndClose()
{
    // The editor is looked up at the moment of the click. owner is a plain reference, so the
    // button must still exist then.
    if (auto* editor = QoGuiContext::findEditor (owner))
    {
        auto& processor = editor->getEditorProcessor();
        // The tree is edited first, so that the recall and the display timer run with the copy in
        // place.
        copySnapshot (processor.trigseq, sourceIndex, targetIndex);
        processor.gateCtrlSeqData.recallAllPatternData();
        processor.startTimer (QOVorbel4AudioProcessor::ctrlSeqDisplayTimer, 50);
    }

    close();
}

void SnapButtonBase::QoConfirmWndw::close()
{
    // dismiss works asynchronously, so the window and the button whose click is being handled
    // still exist when this returns.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void SnapButtonBase::QoConfirmWndw::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto a = (int) (0.15f * (float) h);
    textArea = { a, (int) (0.21f * (float) h), juce::jmax (w - 2 * a, 0), juce::jmax ((int) (0.155f * (float) h), 0) };

    // f is cut from both ends of the height below the text, and k from the top of what remains. At
    // a height of 100 the text spans y 21 to 36, top is 37, r 62, f 16, q 30 and k 3, so the
    // buttons start at y 56 and are 27 high.
    const auto top = juce::jmin (textArea.getBottom() + 1, h - 1);
    const auto r = juce::jmax (h - 1 - top, 0);
    const auto f = (int) (0.26f * (float) r);
    const auto q = juce::jmax (r - 2 * f, 0);
    const auto k = juce::jmin (q, (int) (0.1f * (float) q));

    const auto b = (int) (0.1f * (float) w);
    const auto g = juce::jmax (w - 2 * b, 0);
    const auto buttonWidth = juce::jmax ((int) (0.435f * (float) g), 0);
    const auto y = top + f + k;

    cancelButton.setBounds (b, y, buttonWidth, q - k);
    okButton.setBounds (b + g - buttonWidth, y, buttonWidth, q - k);
}

void SnapButtonBase::QoConfirmWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    // withPointHeight replaces the size 10 given to the constructor, so the text scales with its
    // box.
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.91f * (float) textArea.getHeight()));
    g.drawFittedText (message, textArea, juce::Justification::centred, 1, 0.1f);
}

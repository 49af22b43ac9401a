#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** One of the twelve control-sequencer snapshot buttons "A" .. "L". Besides acting as an
    ordinary text button (its owner handles clicks and selection), it can be held for a moment
    and dragged onto another snapshot button, which then asks in a small window whether to copy
    the source snapshot's gate blocks and track probabilities into it. [message thread] */
class SnapButtonBase : public juce::TextButton,
                       public juce::DragAndDropTarget
{
public:
    static constexpr int numSnapshots = 12;
    /** How long the button must be held before a drag starts. */
    static constexpr int holdBeforeDragMs = 201;
    static constexpr const char* dragDescription = "snapshot";
    static constexpr const char* snapIndexProperty = "snapindex";

    /** The copy question shown next to the target button; its buttons draw as the editor's
        other text buttons. */
    class QoConfirmWndw : public juce::Component
    {
        // Declared before the buttons, so that it outlives them.
        juce::SharedResourcePointer<QoCLAF_DirButton> buttonLaf;

    public:
        QoConfirmWndw (int width, int height, int sourceIndex, int targetIndex, SnapButtonBase& owner,
                       juce::String message, juce::Colour background, juce::Colour text);
        ~QoConfirmWndw() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        juce::Rectangle<int> getTextArea() const noexcept { return textArea; }
        const juce::String& getMessage() const noexcept { return message; }

        juce::TextButton okButton { "OK" }, cancelButton { "Cancel" };

    private:
        /** Copies the snapshot when the editor is still above the owner, then closes. */
        void copyAndClose();
        void close();

        juce::Rectangle<int> textArea;
        juce::String message;
        const juce::Colour backgroundColour, textColour;
        const int sourceIndex, targetIndex;
        SnapButtonBase& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoConfirmWndw)
    };

    explicit SnapButtonBase (int index);
    /** A fresh, unshown button carrying only the other's snapshot index. */
    SnapButtonBase (const SnapButtonBase& other);
    ~SnapButtonBase() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override;

    /** The dragged button's "snapindex" (snapshot index + 1), or −1 without source or property. */
    int getSrcIndex (const SourceDetails&) const;

    /** Copies pattern source into pattern target (0..11) in the control-sequencer tree: the gate
        blocks' grid child and the sixteen track probabilities, without undo. */
    static void copySnapshot (juce::ValueTree ctrlSeqTree, int source, int target);

    const int snapshotIndex;

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    std::array<juce::String, numSnapshots> snapshotLetters;

    JUCE_LEAK_DETECTOR (SnapButtonBase)
};

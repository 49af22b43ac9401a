#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/buttons/QoCLAF_GridButtons.h"
#include "model/mod/ModSrcHandler.h"

/** One source slot of a math unit: a modulator's drag handle dropped on it makes that modulator
    the source (math units excepted, so that no math unit feeds another); the slot shows the
    source's short id in its type colour, a "Clear" button and a bar for the source's level.
    [message thread] */
class ModMathSourcePanel : public QoGuiBase,
                           public juce::DragAndDropTarget,
                           public juce::Value::Listener,
                           public juce::SettableTooltipClient
{
public:
    /** Display names from this position on belong to the math units. */
    static constexpr int firstMathSource = 52;

    ModMathSourcePanel();
    ~ModMathSourcePanel() override;

    /** Slot 0, 1, 2 binds source "c0"/"d0"/"e0" and level "i0"/"j0"/"k0" after head. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head, int slot);

    /** Redraws the short id and its colour from the source property. */
    void updateDisplay();

    void enablementChanged() override;
    void resized() override;
    void valueChanged (juce::Value&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    bool shouldDrawDragImageWhenOver() override { return true; }

    /** The text shown and its colour. */
    juce::String getShownText() const { return shownText; }
    juce::Colour getTextColour() const { return sourceText.getFill().colour; }

    juce::Slider sourceSlider;
    juce::TextButton clearButton;
    juce::Slider levelSlider;
    juce::DrawablePath sourceText;
    juce::DrawablePath displayBg;

private:
    juce::SharedResourcePointer<ModSrcHandler> sourceNames;
    juce::SharedResourcePointer<QoCLAF_ClearButton> clearButtonLaf;
    juce::SharedResourcePointer<QoCLAF_BarSlider> barSliderLaf;
    juce::Rectangle<float> displayRect, textRect;
    juce::String shownText;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModMathSourcePanel)
};

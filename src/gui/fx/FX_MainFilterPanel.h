#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/widgets/FilterTypeButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The main filter as a rack unit ("M-FILTER"): power and a vertical six-way type selector bound
    to the host parameters "A0_a0" and "A0_e0", minimise and track box bound to its unit tree
    "M_A0_" ("M_A0_z0", and "A0_0" for the track). Its unit preset carries the whole filter
    section's settings, which the filter section applies. It cannot be deleted. [message thread] */
class FX_MainFilterPanel : public FX_UnitPanelBase
{
public:
    FX_MainFilterPanel (int fxId, FxDataHandler&);
    ~FX_MainFilterPanel() override;

    void resized() override;
    /** Restores only the minimised state ("M_A0_z0" = 0, without undo). */
    void initialize() override;
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name) override;
    /** Hands the preset to the filter section, if one stands in the main panel. */
    void loadUnitStateFromVt (const juce::ValueTree& preset) override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** The type selector's bounds in a content area. */
    static juce::Rectangle<int> selectorBounds (juce::Rectangle<int> content);

    FilterTypeButton typeSelector { true };

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MainFilterPanel)
};

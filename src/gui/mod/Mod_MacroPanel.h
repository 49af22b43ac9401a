#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/mod/MacroUnitPanel.h"
#include "gui/mod/Mod_UnitPanelBase.h"

#include <array>
#include <memory>

/** The rack unit of four macros (ModId 40: macros 1 to 4, 41: macros 5 to 8). It shows the first
    one to four of them side by side, as many as head + "y0" + 1, with a plus and a minus button
    at its right edge, and widens with each macro. It has no power, drag handle or presets of its
    own: each macro has its own. [message thread] */
class Mod_MacroPanel : public Mod_UnitPanelBase,
                       public juce::Value::Listener
{
public:
    static constexpr int scrollDelayMs = 20;
    static constexpr int onoffDelayMs = 100;

    Mod_MacroPanel (int modId, ModDataHandler&);
    ~Mod_MacroPanel() override;

    void resized() override;
    /** Lays the shown macros and the buttons out in the content area. */
    void layOutContent (juce::Rectangle<int> area);

    void initialize() override;
    float getWidthFactor() const override;
    void loadUnitStateFromVt (const juce::ValueTree&) override {}
    void onoffButtonStateChange() override {}
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;
    /** The macro count changed: the rack lays its units out again. */
    void valueChanged (juce::Value&) override;

    /** The plus (remove false) or minus button: one macro more or fewer, within 1 .. 4. */
    void addOrDeleteMacro (bool remove);

    /** Shown macros minus one, as stored. */
    int macroCountIndex() const { return (int) unitCountSlider.getValue(); }

    const int panelIndex;
    std::array<juce::String, 4> macroHeads;
    std::array<MacroUnitPanel, 4> macroUnits;
    std::unique_ptr<juce::ShapeButton> addButton, deleteButton;
    juce::Slider unitCountSlider;

private:
    void relayoutRack();
    std::unique_ptr<juce::ShapeButton> makeCountButton (const juce::Path& shape, const juce::String& tooltip, bool remove);

    QoDelayedCall onoffCall, scrollCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MacroPanel)
};

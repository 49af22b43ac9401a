#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/laf/buttons/QoCLAF_GridButtons.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/mod/Mod_ShaperCtrlPanel.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/mod/ShapeDispPanel.h"
#include "gui/mod/ShaperPosPanel.h"
#include "gui/widgets/RndButton.h"

/** The unit panel of a shaper (ModId 28 to 31): the curve display with the playback position,
    "Open" (the shape editor window over the filter section), the dice and "Bi" beside it, and the
    rate, Smooth and Output strip below. Unit presets (".mshpr") carry the shape in an "editorvt"
    child and change only the shape when loaded. [message thread] */
class Mod_ShaperPanel : public Mod_UnitPanelBase,
                        public juce::Value::Listener
{
public:
    static constexpr int firstModId = 28;
    static constexpr float unitWidthFactor = 1.256281f;
    static constexpr int startUpDelayMs = 500;

    Mod_ShaperPanel (int modId, ModDataHandler&);
    ~Mod_ShaperPanel() override;

    void resized() override;
    void initialize() override;
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& presetName) override;
    /** Takes the shape of a unit preset (its "editorvt" child) or of a shape preset (an
        "editorvt" root); the unit's other settings stay. */
    void loadUnitStateFromVt (const juce::ValueTree& preset) override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;
    void closeAdvPanel() override;
    void valueChanged (juce::Value&) override;

    /** Opens or closes the shape editor window after "Open". */
    void advButtonClicked();

    const int shaperIndex;
    Mod_ShaperCtrlPanel ctrlPanel;
    juce::TextButton openButton, biButton;
    ShapeDispPanel display;
    ShaperPosPanel positionStrip;
    RndButton diceButton;
    juce::DrawablePath background;

private:
    /** The shaper window in the main panel when it is this unit's, else nullptr. */
    juce::Component* ownWindow() const;
    void diceClicked();

    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLaf;
    juce::SharedResourcePointer<QoCLAF_DiceButton> diceLaf;
    QoParamAttacher* attacher = nullptr;
    QoDelayedCall startUpCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_ShaperPanel)
};

#pragma once

#include "gui/base/ParamHeadHandler.h"
#include "gui/base/QoBgComp.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_LinearSliders.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/widgets/Mslider.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/StepConnectButtonPanel.h"
#include "gui/widgets/StepShapeMenuPanel.h"

#include <memory>

/** The large editor of one step-sequencer unit (ModId 24 to 27), shown by the main panel in
    place of its normal view: the step range, the sixteen step values, the row of connect toggles
    and the strip of step shapes on the left, the unit's preset bar and a Close button on the
    right. Every control is bound to the unit's tree, so the window and the unit panel always show
    the same data; the unit's bipolar mode, gate and output level only steer how the bars are
    drawn. [message thread] */
class StepSeq_AdvancedPanel : public QoGuiBase,
                              public juce::Value::Listener,
                              public juce::MultiTimer,
                              public QoStepShapeContext
{
public:
    static constexpr int gateTimer = 0;
    static constexpr int outputTimer = 2;
    static constexpr int followMs = 10;
    static constexpr int firstModId = 24;
    static constexpr int lastModId = 27;
    static inline const juce::String presetExtension { ".mstpsq" };

    /** modId 24..27 (others are held to that span). */
    StepSeq_AdvancedPanel (int modId, ModDataHandler& modData);
    ~StepSeq_AdvancedPanel() override;

    /** Binds every control to the unit tree; missing properties are created with their defaults.
        Starts a new undo transaction afterwards, so later edits stand on their own. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&);

    /** The unit's preset as it stands now: root "Preset", one attribute per unit property, then
        "presetname". */
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name) const;

    /** The unit panels' preset bar of the modulation editors, placed in the right column. The
        window owns it from now on. */
    void setPresetBar (std::unique_ptr<juce::Component>);

    void resized() override;
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;
    void stepShapeChanged (int step, int shape) override;

    Mslider& getMultiSlider() noexcept { return multiSlider; }
    StepShapeMenuPanel& getShapeStrip() noexcept { return shapeStrip; }
    StepConnectButtonPanel& getConnectPanel() noexcept { return connectPanel; }
    RangeSlider& getRangeSlider() noexcept { return rangeSlider; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::TextButton& getBiToggle() noexcept { return biToggle; }
    const QoBgComp& getBackground() const noexcept { return background; }
    const juce::String& getHead() const noexcept { return head; }

    const int modId;

private:
    /** Closes the window through the main panel around it; the window is gone on return. */
    void requestClose();

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    juce::SharedResourcePointer<QoCLAF_RangeSlider> rangeSliderLaf;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLaf;
    QoBgComp background;
    RangeSlider rangeSlider;
    Mslider multiSlider;
    StepConnectButtonPanel connectPanel;
    StepShapeMenuPanel shapeStrip;
    juce::TextButton biToggle;
    juce::Slider gateHolder, outputHolder;
    juce::TextButton closeButton;
    std::unique_ptr<juce::Component> presetBar;
    juce::Rectangle<int> presetBarArea;
    const juce::String head;
    juce::ValueTree unitTree;
};

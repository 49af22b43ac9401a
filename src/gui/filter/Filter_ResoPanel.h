#pragma once

#include "gui/filter/Filter_ResoBpModPanel.h"
#include "gui/filter/Filter_ResoEnvCtrlPanel.h"
#include "gui/filter/Filter_ResoLfoCtrlPanel.h"
#include "gui/filter/Filter_TypePage.h"
#include "gui/filter/ResoDispPanel.h"
#include "gui/filter/ResoModeButton.h"
#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/laf/QoCLAF_LinearSliders.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_RingKnobs.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_PrePostButton.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The editor of filter type 1, "3BP": three parallel band-pass filters whose centres an LFO and
    an envelope follower sweep. The LFO and envelope panels stand at the left, the display above
    the BP1 to BP3 frequency knobs, their modulation box and the frequency-range slider with its
    readout in the middle (Drive and Reso at its ends), and the routing selector, Smooth and
    Stereo Spread at the right. Host parameters: routing "A2_a0", BP1 to BP3 "A2_b0" .. "A2_d0",
    "A2_e0", "A2_f0", "A2_g0", "A2_m0" and "A2_n0"; everything else is a property of the filter
    section's tree. [message thread] */
class Filter_ResoPanel : public Filter_TypePage,
                         public juce::Value::Listener,
                         public juce::MultiTimer
{
public:
    static constexpr int rangeTimer = 0;
    static constexpr int rangeDelayMs = 10;
    /** The frequency range's ends when a tree has none. */
    static constexpr float defaultRangeLow = 0.116784f, defaultRangeHigh = 0.8824f;

    Filter_ResoPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher,
                      FilterEngineData& engineData);
    ~Filter_ResoPanel() override;

    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;
    /** A range end moved: the readout follows 10 ms after the last move. */
    void valueChanged (juce::Value&) override;

    void pageShown() override;
    void loadStateFromVt (juce::ValueTree child) override;

    /** Refreshes the range from the slider and redraws the readout. */
    void updateFreqRangePath();

    /** A frequency as the band-pass knobs and the readout show it, cut, never rounded. */
    static juce::String getFreqStr (double hz);

    juce::Range<double> getFreqRange() const noexcept { return freqRange; }
    juce::Slider& getBpSlider (int i) noexcept { return bpFreqSliders[(size_t) i]; }
    juce::Slider& getFreqRangeSlider() noexcept { return freqRangeSlider; }
    QoModulatableKnob& getDriveKnob() noexcept { return driveKnob; }
    QoModulatableKnob& getResoKnob() noexcept { return resoKnob; }
    QoModulatableKnob& getSmoothKnob() noexcept { return smoothKnob; }
    QoModulatableKnob& getSpreadKnob() noexcept { return spreadKnob; }
    juce::TextButton& getDrivePosButton() noexcept { return drivePosButton; }
    ResoModeButton& getModeButton() noexcept { return modeButton; }
    Filter_ResoLfoCtrlPanel& getLfoPanel() noexcept { return lfoPanel; }
    Filter_ResoEnvCtrlPanel& getEnvPanel() noexcept { return envPanel; }
    Filter_ResoBpModPanel& getBpModPanel() noexcept { return bpModPanel; }
    ResoDispPanel& getDisplay() noexcept { return display; }
    const juce::DrawablePath& getFreqRangeReadout() const noexcept { return freqRangeReadout; }

private:
    void setAttachment (juce::AudioProcessorValueTreeState&, QoParamAttacher&);
    void setUpBpSlider (juce::Slider&, int index);
    void setUpFrameKnob (QoModulatableKnob&, const char* name, const char* tooltip, bool numberBox);
    void bindRangeEnd (juce::Value& end, const char* id, float defaultValue);
    void layOutMiddle (int xc, int top, int Cw, int U, int D);
    void layOutRightColumn (int xr, int R, int top, int yb, int D);

    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_BpKnob> bpKnobLaf;
    juce::SharedResourcePointer<QoCLAF_NormKnobNoBg> knobLaf;
    juce::SharedResourcePointer<QoCLAF_NumboxNoBg2> numboxLaf;
    juce::SharedResourcePointer<QoCLAF_PrePostButton> prePostLaf;
    juce::SharedResourcePointer<QoCLAF_RangeSlider2> rangeLaf;
    juce::Rectangle<float> freqRangeArea;
    juce::DrawablePath panelBoxes, freqRangeReadout;
    Filter_ResoLfoCtrlPanel lfoPanel;
    Filter_ResoEnvCtrlPanel envPanel;
    ResoDispPanel display;
    ResoModeButton modeButton;
    juce::Slider freqRangeSlider;
    std::array<juce::Slider, 3> bpFreqSliders;
    QoModulatableKnob driveKnob, resoKnob, smoothKnob, spreadKnob;
    std::array<juce::Label, 2> captionLabels;
    juce::TextButton drivePosButton;
    Filter_ResoBpModPanel bpModPanel;
    juce::Range<double> freqRange { 50.0, 20000.0 };
    juce::ValueTree stateTree;
    juce::dsp::LookupTableTransform<double> freqTable;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 3> bpFreqAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> drivePosAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoPanel)
};

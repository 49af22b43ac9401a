#pragma once

#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_SyncButton.h"
#include "gui/widgets/ClockTypeButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The sequencer's clock controls that the strip and the grid editor window both carry: the
    sync toggle ("S_b0"), the clock type ("S_c0"), the synced and the free rate sharing one place
    ("S_d0", "S_e0"), and the captioned Shuffle ("S_f0") and Size ("S_h0") number boxes. Its
    holder adds them, places them and sets the colours that differ; the parameter attachments go
    before the controls. [message thread] */
class TrigSeqClockControls
{
public:
    TrigSeqClockControls();
    ~TrigSeqClockControls();

    /** Adds the controls to parent, shown: the captions, the clock type, sync, then the sliders. */
    void addTo (juce::Component& parent);

    /** Binds every control to its host parameter and installs the value texts; Shuffle is drawn
        as a bipolar box. Shows the rate that the sync state asks for. */
    void attach (juce::AudioProcessorValueTreeState&);

    /** Synced: the synced rate and the clock type; free: the free rate. */
    void showRateForSync();

    /** The sync toggle's colours, filled with offColour while off. */
    void setSyncColours (const QoVorbel4_ColorTheme&, juce::Colour offColour);

    /** Every control and caption, enabled or not. */
    void setControlsEnabled (bool);

    /** The sequencer's number-box style: name, tooltip, up-down cursor, outlined "fontsize" 0.71
        text, dragged in any direction, no text box, light grey text. */
    static void makeNumberBox (juce::Slider&, const juce::String& name, const juce::String& tooltip, juce::LookAndFeel&);
    /** The grid editor window's number-box colours, on theme colour 7. */
    static void setWindowBoxColours (juce::Slider&, const QoVorbel4_ColorTheme&);
    /** A "Medium" caption at 0.88 of its height in 0xffeeeeee, centred, not editable. */
    static void makeCaption (juce::Label&, const juce::String& text, juce::LookAndFeel&);

    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_SyncButton> syncLaf;
    juce::SharedResourcePointer<QoCLAF_NumboxNoBg> numboxLaf;

    ClockTypeButton clockType;
    juce::TextButton syncButton;
    juce::Slider syncRate, freeRate;
    juce::Label shuffleLabel, sizeLabel;
    juce::Slider shuffle, size;

private:
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    std::unique_ptr<ButtonAttachment> syncAttachment;
    std::unique_ptr<SliderAttachment> syncRateAttachment, freeRateAttachment, shuffleAttachment, sizeAttachment;

    JUCE_DECLARE_NON_COPYABLE (TrigSeqClockControls)
};

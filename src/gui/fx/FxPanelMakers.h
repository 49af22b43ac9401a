#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/laf/QoCLAF_LinearSliders.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_CircleArrowButton.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/laf/buttons/QoCLAF_PauseButton.h"
#include "gui/laf/buttons/QoCLAF_SyncButton.h"
#include "gui/widgets/QoModulatableKnob.h"

/** The building blocks of the FX unit panels: the shared look-and-feels and the makers that give
    every caption, modulatable knob, toggle button and number-box slider of a panel the same look,
    colours, component properties and mouse behaviour.

    A panel owns one FxPanelMakers, declared before its controls so that the looks outlive them,
    built from the panel itself (every maker adds its control to the panel and makes it visible,
    on top of the children added before). Each maker sets what its control needs to be usable;
    the panel then binds the control and adds what is its own (tooltips, value texts, a property
    that differs from the maker's).

        struct MyPanel : FX_UnitPanelBase
        {
            FxPanelMakers make { *this };
            juce::Label caption;
            QoModulatableKnob knob;
            MyPanel (...) { make.label (caption, "Mix", make.textColour(), 0.7f); make.knob (knob, "Mix"); }
        };

    [message thread] */
class FxPanelMakers
{
public:
    /** The controls' properties and velocity drag, as every maker sets them. */
    static constexpr double knobFontSize = 0.55;
    static constexpr double velocitySensitivity = 1.0;
    static constexpr int velocityThreshold = 1;
    static constexpr float modPairFontSize = 0.72f;
    /** The icon colour of a trigger button while it is on. */
    static constexpr juce::uint32 triggerOnColour = 0xffd83473;
    /** The text colour of a number box's value. */
    static constexpr juce::uint32 sliderTextColour = 0xffdddddd;
    /** The outline of a stripBox(). */
    static constexpr juce::uint32 stripBoxFrameColour = 0xff686868;

    /** The three-line message that replaces a trigger control while a control-sequencer track
        gates the unit. */
    static const juce::String ctrlSeqMessageText;

    explicit FxPanelMakers (juce::Component& panel);

    /** A caption: centred-left, not editable, in textColour, drawn by the shared caption look in
        the "Medium" face at fontSize × its height, with no background. */
    void label (juce::Label&, const juce::String& text, juce::Colour textColour, float fontSize);

    /** A modulatable knob as a drag number box (its own shared number-box look, "fontsize"
        fontSize, up-down cursor) with its two modulation slots side by side beneath it; its value
        slider named name; theme colours for background (5), text (15), value bar (35
        brighter(0.5) at alpha 0x1A), box (14) and slot outlines (13); plain drags absolute, Ctrl,
        Alt or Command drags by velocity. */
    void knob (QoModulatableKnob&, const juce::String& name, double fontSize = knobFontSize);

    /** A toggle button in the sync-button look (rounded box, metronome icon): clicks toggle it;
        on colour theme 16, off colour theme 7, text colours theme 19 darker(0.2) and theme 18,
        outline "outlinecolor" theme 16 darker(0.5). */
    void button (juce::TextButton&, const juce::String& text, const juce::String& tooltip);

    /** A unit's "sync" toggle: button() in the FX panels' selector colours, as the clock-type
        selector beside it has them: on theme 3 brighter(0.1), off theme 5 darker(0.2), metronome
        theme 3 darker(0.2) while off and 0xFF121212 while on, outline theme 7. */
    void syncToggle (juce::TextButton&, const juce::String& tooltip);

    /** A plain number box: rotary drag without a text box, in the second shared number-box look
        with "fontsize" sliderFontSize; background theme 7, value bar theme 34 brighter(0.5) at
        alpha 0x1A, text 0xFFDDDDDD; velocity drag as the knob's unless velocityDrag is false,
        which leaves JUCE's own drag settings. */
    void slider (juce::Slider&, const juce::String& name, const juce::String& tooltip, bool velocityDrag = true);

    /** A framed number box standing on a panel's dark strip (the filter, stage and ducking boxes
        of the modulation-effect, vibrato and delay panels, the band and gain boxes of the OD
        distortion and pulse modulator): slider() without velocity drag and
        without a fill of its own, so the strip shows through; outlined ("outline" 1) in
        stripBoxFrameColour, "fontsize" fontSize, the arc 1.25π .. 2.75π in theme 3 darker(0.3),
        background theme 7, value bar theme 35 brighter(0.5) at alpha 0x1A. */
    void stripBox (juce::Slider&, const juce::String& name, const juce::String& tooltip, double fontSize);

    /** A unit's trigger button: button() with text, then drawn as the icon iconName by the shared
        trigger look (flat theme-7 box, icon theme 7 brighter(0.3) while off, triggerOnColour
        while on), with tooltip. */
    void triggerButton (juce::TextButton&, const juce::String& text, const juce::String& iconName,
                        const juce::String& tooltip);

    /** Two modulation slots for a control drawn elsewhere (a button or a number box): visible,
        outline theme 7 brighter(0.2) on background theme 7, depth text at modPairFontSize. */
    void modPair (PairOfModKnobs&);
    /** The same slots on the box colours, their depth text at the pair's own size. */
    void boxedModPair (PairOfModKnobs&);

    /** A number box with a framed outline (0xFF787878, "outline" 1) and its own font size, as the
        panels' cutoff, shape and gain boxes are drawn. */
    static void frameNumberBox (juce::Slider&, double fontSize);

    /** Plain drags set the value; with Ctrl, Alt or Command held they move it by velocity (the
        makers' knobs and number boxes, and a panel's own rotary knobs). */
    void setVelocityDrag (juce::Slider&) const;

    /** The message's glyph outlines, "Medium" bold at height, fitted centred into box. */
    static juce::Path ctrlSeqMessage (juce::Rectangle<int> box, float height);

    /** "fontsize" written by slider(): 0.6 unless the panel sets another before making its
        sliders. */
    double sliderFontSize = 0.6;

    const QoVorbel4_ColorTheme& colours() const noexcept { return *theme; }
    /** The captions' text colour, theme 15. */
    juce::Colour textColour() const noexcept;
    /** The box colour behind controls, theme 7. */
    juce::Colour boxColour() const noexcept;
    /** The CTRL SEQ message's colour, theme 38 brighter(0.3). */
    juce::Colour messageColour() const noexcept;

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<QoCLAF_Numbox> sliderLook;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLook;
    juce::SharedResourcePointer<QoCLAF_SyncButton> syncButtonLook;
    juce::SharedResourcePointer<QoCLAF_HoriSlider2> horiSliderLook;
    juce::SharedResourcePointer<QoCLAF_PauseButton> pauseButtonLook;
    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> circleArrowLook;
    juce::SharedResourcePointer<QoCLAF_FlatKnob> flatKnobLook;

private:
    juce::Component& panel;
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;

    JUCE_DECLARE_NON_COPYABLE (FxPanelMakers)
};

#pragma once

#include "gui/fx/FX_DelayPanelBase.h"
#include "gui/laf/buttons/QoCLAF_AbButton.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"

#include <array>

/** What the modulated, resonator and grain delays add beside the shared delay controls: a
    section under a header bar (its caption, and in the resonator and grain delays a power toggle
    "t0"; in the grain delay an A/B toggle "y0"), over four modulatable knobs "p" to "s" in two
    rows of two.

    The section's knobs (and the A/B toggle) are enabled while the unit is on and the section
    toggle is on, following "t0" whatever moves it: a click, undo, a unit preset or a loaded
    state. A panel is one Section description and its header's layout. [message thread] */
class FX_DelaySectionPanelBase : public FX_DelayPanelBase
{
public:
    struct SectionKnob
    {
        const char* caption;
        const char* tooltip;
        char letter;
        /** The value a binding creates when the property is missing. */
        float fallback;
        /** The value initialize writes. */
        double initial;
        double minimum, maximum, interval;
        juce::String (*text) (double);
        bool bipolar;
        float captionSize;
    };

    struct Section
    {
        const char* presetExtension;
        const char* title;
        float titleSize;
        const char* caption;
        float captionSize;
        /** The tooltip of the section's power toggle "t0"; nullptr for a section without one. */
        const char* powerTooltip;
        /** The A/B toggle "y0" exists. */
        bool abToggle;
        std::array<SectionKnob, 4> knobs;
        /** A knob that stays disabled, or -1. */
        int idleKnob = -1;
    };

    ~FX_DelaySectionPanelBase() override;

    /** Whether the section's knobs are usable: the unit is on and so is the section. */
    bool sectionIsLive() const;

    juce::SharedResourcePointer<QoCLAF_SvgButton> svgButtonLook;
    juce::SharedResourcePointer<QoCLAF_AbButton> abButtonLook;
    juce::DrawablePath headerPath;
    juce::Label sectionLabel;
    juce::TextButton sectionPowerButton, abButton;
    std::array<juce::Label, 4> sectionLabels;
    std::array<QoModulatableKnob, 4> sectionKnobs;

protected:
    FX_DelaySectionPanelBase (int fxId, FxDataHandler&, Section);

    void bindSection (QoParamAttacher&) override;
    void writeSectionDefaults() override;
    void sectionPowerChanged (bool on) override;
    void layOutSection (juce::Rectangle<int> section) override;
    /** Places the caption and toggles inside the header bar. */
    virtual void layOutHeader (juce::Rectangle<int> header) = 0;

    const Section section;

private:
    /** The knobs, their captions and the A/B toggle follow the unit and the section power. */
    void followSectionPower();

    struct SectionFollower : juce::Value::Listener
    {
        explicit SectionFollower (FX_DelaySectionPanelBase& p) : panel (p) {}
        void valueChanged (juce::Value&) override { panel.followSectionPower(); }
        FX_DelaySectionPanelBase& panel;
    };

    std::vector<FxUnitDefaults::Control> knobDefaults;
    SectionFollower sectionFollower { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DelaySectionPanelBase)
};

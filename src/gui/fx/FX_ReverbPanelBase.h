#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/laf/QoCLAF_IconLabels.h"

#include <array>
#include <vector>

/** The section the three reverb panels (reverb, modulated reverb, tremolo reverb) share: six
    modulatable number-box knobs (PreDelay, HiDamp, Gain; HP, LP, Mix on "c" .. "h"), the Decay
    slider "i0" with its modulation pair, and the Duck box with its sensitivity "k0" and release
    "l0", on rounded boxes drawn behind them. A panel adds its own controls, lays everything out
    and binds its own after bindSection. [message thread] */
class FX_ReverbPanelBase : public FX_UnitPanelBase
{
public:
    ~FX_ReverbPanelBase() override;

    /** Lays out the frame and, unless minimised, the panel's layOut in the content. */
    void resized() override;
    /** Writes "0", "a0", "z0", "k0" 0, "l0" 0.5, the panel's own plain defaults, then every
        modulatable row with its four slots, each a double without undo. */
    void initialize() override;
    /** Enables the powered controls and the track box with the power. */
    void onoffButtonStateChange() override;

    /** The section's value texts (v the normalised value). */
    static juce::String preDelayText (double v);
    static juce::String hiDampText (double v);
    static juce::String gainText (double v);
    static juce::String highPassText (double v);
    static juce::String lowPassText (double v);
    /** Hz with two decimals below 100, one below 1000, else kHz with two decimals; all cut off. */
    static juce::String cutoffText (double hz);
    static juce::String releaseText (double v);
    /** The nearest whole percent (ties to even) and " %". */
    static juce::String percentText (double v);
    /** A modulation rate of whole hundredths of a hertz, padded to five characters before "Hz"
        ("0.05 Hz", "12.34Hz"). */
    static juce::String rateText (double hundredths);

    static constexpr int numKnobs = 6;

protected:
    /** The shared looks, declared before the controls that draw through them so that they
        outlive them. */
    FxPanelMakers make { *this };
    juce::SharedResourcePointer<QoCLAF_SvgLabel> svgLabelLook;

public:
    std::array<juce::Label, numKnobs> knobLabels;
    std::array<QoModulatableKnob, numKnobs> knobs;
    juce::Label decayLabel;
    PairOfModKnobs decayModKnobs;
    juce::Slider decaySlider;
    juce::Label duckLabel;
    std::array<juce::Label, 2> duckLabels;
    juce::Slider sensBox;
    juce::Slider releaseBox;
    juce::DrawablePath backgroundShape;
    /** The line between the two columns of the panels that have a right column. */
    juce::DrawablePath separatorLine;

protected:
    /** The frame of fxId with extension, title (theme colours 6 and 8 at titleSize) and width
        factor; the panel's modulatable rows after the section's c .. i and its plain defaults
        after "l0". The background goes in first, then the decay pair. */
    FX_ReverbPanelBase (int fxId, FxDataHandler&, const juce::String& presetExtension, const juce::String& title,
                        float titleSize, float widthFactor, std::vector<FxUnitDefaults::Control> ownPlainRows,
                        std::vector<FxUnitDefaults::Control> ownModulatedRows);

    /** Adopts the unit tree, binds the frame's buttons and the section's controls. */
    void bindSection (juce::ValueTree rackTree, QoParamAttacher&);
    /** Binds a knob to head + letter over 0 .. 1 (or range) with its default and value text. */
    void bindValueKnob (QoModulatableKnob&, char letter, float defaultValue, juce::String (*text) (double), QoParamAttacher&,
                        juce::NormalisableRange<double> range = { 0.0, 1.0 }, const juce::String& alternativeHead = {});
    /** After the panel's own bindings: preset exclusions, track, and the power 100 ms later. */
    void finishBinding (QoParamAttacher&);

    /** A caption in theme colour 15 on background, its "bgcolor" written, powered. */
    void caption (juce::Label&, const juce::String& text, juce::Colour background, float fontSize);
    /** A modulatable number-box knob at "fontsize" 0.65 with its tooltip, powered. */
    void valueKnob (QoModulatableKnob&, const juce::String& name, const juce::String& tooltip);

    /** Lays out the panel in the content less its margin (0.03 of its height, 1 to 12 pixels). */
    virtual void layOut (juce::Rectangle<int> inner) = 0;
    /** The Decay box's controls: the pair at the right, the caption over the slider. */
    void layOutDecay (juce::Rectangle<int> inner, float pairShare);
    /** The Duck box's controls: the icon at the left (inset by a hundredth of its width where
        insetIcon), then the Sens and Rel columns. */
    void layOutDuck (juce::Rectangle<int> inner, float iconShare, bool insetIcon);
    /** Two rows of three knobs, row 1 at top with height r1 (its captions trimmed), row 2 at the
        bottom of the rows' area with height r2. */
    void layOutKnobRows (int x0, int columnWidth, int columnGap, int top, int r1, int bottom, int r2);
    /** Where the two-column layout (the reverb section at the left, a separator strip, the
        panel's own column at the right) leaves the right column's parts. */
    struct RightColumn
    {
        /** The rounded box of the right column's band. */
        juce::Rectangle<int> box;
        /** The right column under the band: its x and width. */
        int x, width;
        /** The knob grid's top, the second row's top, the row heights and the caption heights
            of row 1 and row 2, the column width. */
        int top, secondRowTop, r1, r2, l1, l2, columnWidth;
    };
    /** Adds the separator line (called by the constructors of the two-column panels). */
    void addSeparator();
    /** Lays out the reverb section in the left column of inner and draws the separator and the
        three band boxes; the right column is the panel's own. */
    RightColumn layOutTwoColumns (juce::Rectangle<int> inner);

    /** factor × n in single precision, truncated: the layouts' proportions. */
    static int share (float factor, int n) noexcept { return (int) (factor * (float) n); }

    /** Enabled and disabled with the unit's power, in this order. */
    std::vector<juce::Component*> poweredControls;

private:
    void makeBox (juce::Slider&, const juce::String& tooltip);

    const std::vector<FxUnitDefaults::Control> plainDefaults;
    const std::vector<FxUnitDefaults::Control> modulatedDefaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ReverbPanelBase)
};

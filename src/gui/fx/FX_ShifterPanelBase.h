#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"

#include <array>
#include <vector>

/** What the pitch and frequency shifter panels share: a rounded box across the top (a plate, or
    the frequency shifter's sideband section), and under it four modulatable number-box knobs in
    two rows of two, each under its caption, the upper captions trimmed above their knobs and the
    lower row flush with the bottom. A panel gives its knob rows and layout numbers, and lays out
    what its top box holds. [message thread] */
class FX_ShifterPanelBase : public FX_UnitPanelBase
{
public:
    /** One knob: caption, tooltip, property letter, range and default, value text. */
    struct KnobRow
    {
        char letter;
        const char* caption;
        const char* tooltip;
        float captionSize;
        juce::NormalisableRange<double> range;
        float defaultValue;
        bool bipolar;
        juce::String (*text) (double);
    };
    using KnobRows = std::array<KnobRow, 4>;

    /** The panel's own numbers. */
    struct Style
    {
        const char* presetExtension;
        const char* title;
        float titleSize;
        float widthFactor;
        /** The top box's band and the trim under its box, as shares of the height and band. */
        float topShare, topTrimShare;
        /** Each column's width and the gap between them, as shares of the width. */
        float columnShare, columnGapShare;
    };

    ~FX_ShifterPanelBase() override;

    /** Lays out the frame and, unless minimised, the top box and the knobs. */
    void resized() override;
    /** Writes the track, power, minimise, the panel's plain rows, then every knob with its four
        slots, each a double without undo. */
    void initialize() override;
    /** Enables the powered controls and the track box with the power. */
    void onoffButtonStateChange() override;

protected:
    /** The shared looks, declared before the controls that draw through them so that they
        outlive them. */
    FxPanelMakers make { *this };

public:
    std::array<juce::Label, 4> captions;
    std::array<QoModulatableKnob, 4> knobs;
    /** The top box's fill. */
    juce::DrawablePath topBox;

protected:
    FX_ShifterPanelBase (int fxId, FxDataHandler&, const Style&, const KnobRows&, std::vector<FxUnitDefaults::Control> plainRows);

    /** Adopts the unit tree, binds the frame's buttons and the knobs. */
    void bindKnobs (juce::ValueTree rackTree, QoParamAttacher&);
    /** After the panel's own bindings: preset exclusions of the knobs' slots and the extra
        letters', the track, and the power 100 ms later. */
    void finishBinding (QoParamAttacher&, const juce::String& extraModulatedLetters);

    /** Lays out what the top box holds; box is its rounded rectangle. */
    virtual void layOutTop (juce::Rectangle<int>) {}

    /** A caption in theme colour 15 on background, its "bgcolor" written, powered. */
    void caption (juce::Label&, const juce::String& text, juce::Colour background, float fontSize);
    static int share (float factor, int n) noexcept { return (int) (factor * (float) n); }

    /** Enabled and disabled with the unit's power, in this order. */
    std::vector<juce::Component*> poweredControls;

private:
    const Style style;
    const KnobRows& rows;
    const std::vector<FxUnitDefaults::Control> defaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ShifterPanelBase)
};

#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"

#include <vector>

/** The panels of a column of captioned value boxes (utility, Haas, bass mono): each row a caption
    over a modulatable knob drawn as a number box, bound to head + letter over 0 .. 1 with 0.5
    as its default, the rows centred in the content with their heights and gap from the panel's
    layout numbers.

    A panel passes its rows and layout to this base and is otherwise only its value texts.
    [message thread] */
class FX_ValueBoxPanelBase : public FX_UnitPanelBase
{
public:
    /** One value box and its caption. */
    struct Row
    {
        char letter;
        const char* caption;
        const char* tooltip;
        /** Drawn from the centre ("biflag" 1). */
        bool bipolar;
        juce::String (*text) (double);
    };

    /** The panel's own numbers. */
    struct Style
    {
        const char* presetExtension;
        const char* title;
        float titleSize;
        float captionSize;
        float valueSize;
        /** Row height and gap between rows, from the content's height less its margins. */
        int (*rowHeight) (int innerHeight);
        int (*rowGap) (int innerHeight);
    };

    ~FX_ValueBoxPanelBase() override;

    /** Lays out the frame and, unless minimised, the rows in the content. */
    void resized() override;
    /** The rows centred in area less its margin (0.03 of its height, 1 to 12 pixels), each a
        caption over its box. */
    void layOutRows (juce::Rectangle<int> area);
    /** Writes the track, power, minimise and every row's 0.5 and empty assignments, without
        undo. */
    void initialize() override;
    /** Enables the captions, the boxes and the track box with the power. */
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** The width factor of every panel of this kind. */
    static constexpr float panelWidthFactor = 0.45f;
    /** The single-precision tenth the gain texts step by. */
    static constexpr double tenth = (double) 0.1f;

    /** "+" above 0.5, then floor(240 v − 120) × 0.1f and " dB": "-12 dB" .. "+12 dB". */
    static juce::String gainText (double v);

private:
    /** The shared looks, declared before the controls that draw through them so that they
        outlive them. */
    FxPanelMakers make { *this };

public:
    juce::OwnedArray<juce::Label> captions;
    juce::OwnedArray<QoModulatableKnob> boxes;

protected:
    FX_ValueBoxPanelBase (int fxId, FxDataHandler&, const Style&, std::vector<Row> rows);

    /** factor × n in single precision, truncated: the layouts' proportions. */
    static int share (float factor, int n) noexcept { return (int) (factor * (float) n); }

private:
    const Style style;
    const std::vector<Row> rows;
    const std::vector<FxUnitDefaults::Control> defaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ValueBoxPanelBase)
};

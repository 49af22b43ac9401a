#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The editor's palette: fixed colours and a few layout numbers, filled once by the constructor
    and never changed. One instance per process, shared through
    juce::SharedResourcePointer<QoVorbel4_ColorTheme>; reading needs no lock. */
struct QoVorbel4_ColorTheme
{
    static constexpr int numColours = 39;
    static constexpr int numNumbers = 4;

    /** Indices of the colours whose role is fixed across the editor. */
    enum ColourIndex
    {
        sidePanelBg = 1,
        accent = 3,
        knobBg = 5,
        unitStrip = 6,
        controlBg = 7,
        unitTitleText = 8,
        toggleOnBg = 9,
        toggleOffBg = 10,
        toggleOnIcon = 11,
        toggleOffIcon = 12,
        modSlotOutline = 13,
        valueBoxBg = 14,
        valueBoxText = 15,
        selectorOnBg = 16,
        selectorOffBg = 17,
        selectorOnText = 18,
        selectorOffText = 19,
        filterKnobText = 20,
        filterKnobThumb = 21,
        filterKnobValueBg = 22,
        filterKnobOutline = 23,
        lfoColour = 25,
        twodLfoColour = 26,
        rndColour = 27,
        envfColour = 28,
        xyColour = 29,
        stepSeqColour = 30,
        shaperColour = 31,
        macroColour = 32,
        gateSeqColour = 33,
        mathColour = 34,
        fxUnitBody = 37
    };

    /** Index of the number giving the knobs' velocity-mode offset. */
    static constexpr int velocityOffsetNumber = 0;

    /** [message thread] */
    QoVorbel4_ColorTheme();

    const std::array<juce::Colour, numColours> colour;
    const std::array<double, numNumbers> number;

    /** The colour of a modulation source number (ModId + 1) by its modulator type; transparent
        black for 0 and for numbers above 56, which name no modulator. */
    juce::Colour sourceTypeColour (int source) const noexcept;
};

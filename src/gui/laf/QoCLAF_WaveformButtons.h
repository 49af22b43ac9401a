#pragma once

#include "gui/laf/LfoWavePath.h"
#include "gui/laf/QoCLAF_Base.h"

/** Waveform selector buttons: the caption is never drawn; it picks a waveform icon of the shared
    LfoWavePath, which is stroked in the button's rounded, outlined box. The stroke width is
    worked out by drawButtonBackground and used by the drawButtonText of the same paint.
    [message thread] */

/** The LFO and chorus waveform selectors: "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown",
    "RectUp", "Rnd" show icons 0..7, any other caption icon 0. */
class QoCLAF_WaveformButton : public QoCLAF_Base
{
public:
    QoCLAF_WaveformButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::SharedResourcePointer<LfoWavePath> waveIcons;
    float strokeWidth = 1.0f;
    juce::StringArray captions;
};

/** The tremolo/pan selector: as QoCLAF_WaveformButton, but "ExpLog" shows the falling line and
    "Down" the rising one; fills the button with buttonColourId first and outlines the box in
    "outlinecolor" (opaque black by default). */
class QoCLAF_WaveformButton2 : public QoCLAF_Base
{
public:
    QoCLAF_WaveformButton2();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::SharedResourcePointer<LfoWavePath> waveIcons;
    float strokeWidth = 1.0f;
    juce::StringArray captions;
};

/** The BBP flanger's two buttons: the rising line, mirrored into a falling one for "Down"; fills
    the button with buttonColourId first. */
class QoCLAF_BbpWaveformButton : public QoCLAF_Base
{
public:
    QoCLAF_BbpWaveformButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::SharedResourcePointer<LfoWavePath> waveIcons;
    float strokeWidth = 1.0f;
};

#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

// Buttons drawn as a picture only; the caption is never shown. [message thread]

/** A cell of the gate-sequencer grid: a filled background and one dot, lit while toggled or
    held, ringed while hovered. */
class QoCLAF_GridButton : public QoCLAF_Base
{
public:
    QoCLAF_GridButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** The dot's inset from every edge: 0.09 h held to 1..10. */
    static float dotInset (int height) noexcept;
};

/** A delete icon on a transparent background, framed while hovered; nothing when disabled. */
class QoCLAF_ClearButton : public QoCLAF_Base
{
public:
    QoCLAF_ClearButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};

/** A die on a transparent background, darkened while hovered; nothing when disabled. */
class QoCLAF_DiceButton : public QoCLAF_Base
{
public:
    QoCLAF_DiceButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};

/** The master lock: a padlock on a rounded plate with a dark rim, on a "bgcolor" background
    (0xff202020). */
class QoCLAF_LockButton : public QoCLAF_Base
{
public:
    QoCLAF_LockButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};

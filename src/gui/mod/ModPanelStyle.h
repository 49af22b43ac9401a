#pragma once

#include "gui/widgets/QoModulatableKnob.h"
#include "gui/widgets/RndButton.h"

/** The shared looks of the modulator panels' own controls: captions over value boxes, the
    modulatable number boxes, the "Open" and "Bi" toggles and the dice. Each maker adds the
    control to its owner, visible. [message thread] */
namespace ModPanelStyle
{
/** A caption: centred left, not editable, theme colour 5 behind theme colour 15. */
void setUpCaption (juce::Component& owner, juce::Label&, juce::LookAndFeel& labelLaf, const juce::String& text,
                   float fontSize, const juce::String& fontFace);

/** A modulatable number box in the compact layout with `slots` modulation slots (two below the
    box, one beside it); the thumb is the unit colour brightened by 0.5 at alpha 0x1a. */
void setUpValueBox (juce::Component& owner, QoModulatableKnob&, juce::LookAndFeel& numboxLaf, const juce::String& tooltip,
                    juce::Colour unitColour, float fontSize, int slots);

/** floor(v × 100) in whole numbers, followed by suffix. */
juce::String percentText (double value, const juce::String& suffix = {});

/** The toggle that opens a unit's editor window: "Open", no outline. */
void setUpOpenButton (juce::Component& owner, juce::TextButton&, juce::LookAndFeel& lfoButtonLaf, const juce::String& tooltip);

/** The unit's "Bi" (bipolar) toggle. */
void setUpBiButton (juce::Component& owner, juce::TextButton&, juce::LookAndFeel& lfoButtonLaf);

/** The dice: a left click randomises, a right click or Ctrl-click initialises. */
void setUpDiceButton (juce::Component& owner, RndButton&, juce::LookAndFeel& diceLaf, juce::Colour off, juce::Colour on);
} // namespace ModPanelStyle

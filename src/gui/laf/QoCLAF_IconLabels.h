#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** Look-and-feels that draw a whole label as one filled path: text turned a quarter turn, or an
    icon. None draws a background or uses the label's font or border. [message thread] */

/** The label's text reading from bottom to top: "fontface" (default "SemiBold"), bold, height
    "fontsize" x the label's width (default 0.6), laid out along ten label widths through the
    label's centre and squeezed down to a hundredth before it is cut. Alpha 0x61 while disabled,
    else opaque. */
class QoCLAF_VerticalLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** Draws exactly as QoCLAF_VerticalLabel; its own shared instance. */
class QoCLAF_VerticalLabelNoBg : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** "Down", "Up" and "Duck" (exact text) draw their icon in the text colour, fitted inside a
    margin of a tenth of the height; any other text, and a disabled label, draw nothing. */
class QoCLAF_SvgLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};

/** The information icon, whatever the text and state, one pixel inside the label, in the text
    colour at alpha 0xE6. */
class QoCLAF_InfoSvgLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};

#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** Look-and-feels of the editor's text labels. Each draws the label's stored text (also while
    its editor is open on top) with the fitted-text drawing of QoCLAF_Base, steered by the
    label's colours, justification and enabled state, and by "fontface" (default "Medium") and
    "fontsize" (default 0.6 of the height) where said. They keep nothing between paints; one
    shared instance per class. [message thread] */

/** One line of text, no box; dimmed to alpha 0x61 while disabled, else opaque. */
class QoCLAF_Label : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** Draws exactly as QoCLAF_Label; its own shared instance. */
class QoCLAF_LabelNoBg : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** Opaque text squeezed no further than 0.8, under a thin grey rounded outline when "outline"
    is 1; the outline alone while disabled. */
class QoCLAF_Label2 : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** Opaque text on a box filled in the label's background colour; the box alone while disabled. */
class QoCLAF_MacroLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** The tooltip line: text at alpha 0xB2 in "Regular", in the lower nine tenths of the label,
    the same in every state. */
class QoCLAF_TooltipLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;
};

/** Bold "SemiBold" text 0.9 of the height on a rounded box, colours as set, every state alike. */
class QoCLAF_MenuLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** The general text button: a rounded state box (square where its edges join a neighbour),
    outlined in "outlinecolor", ringed while hovered, with the caption fitted into it.
    Reads "cornerfactor" (2.0), "outlinecolor" (transparent) and "fontsize" (0.65 of the inner
    height). One shared instance per class. [message thread] */
class QoCLAF_DirButton : public QoCLAF_Base
{
public:
    QoCLAF_DirButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

protected:
    explicit QoCLAF_DirButton (bool drawsOutline) : withOutline (drawsOutline) {}

private:
    const bool withOutline = true;
};

/** The same drawing as QoCLAF_DirButton, with an instance of its own for the filter panels and
    the shape editor's preset bar. */
class QoCLAF_DirButtonNoBg : public QoCLAF_DirButton
{
public:
    QoCLAF_DirButtonNoBg() = default;
};

/** The filter-type selector's buttons: the general text button without its outline. */
class QoCLAF_FiltTypeButton : public QoCLAF_DirButton
{
public:
    QoCLAF_FiltTypeButton() : QoCLAF_DirButton (false) {}
};

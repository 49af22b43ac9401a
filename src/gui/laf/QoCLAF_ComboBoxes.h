#pragma once

#include <array>

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** Combo-box look-and-feels. Each draws the box face and places the item label; the framework's
    label drawing shows the item text. Their fonts are bold, "fontface" at the point height
    round("fontsize" x box height). Properties are read afresh on every call. [message thread] */

/** A box with "corner"-sized corners and a one-pixel outline, a down-pointing triangle filling an
    arrow zone of "arrowsize" (default 0.1) of the width at the right, and the item text centred
    left of it. */
class QoCLAF_FlatMenu : public QoCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
};

/** A "bgcolor" fill, a rounded box with its triangle, and in place of the (hidden) item text the
    stroked shape named by it: "flat", "down", "downc", "downc2", "up", "upc" or "upc2". */
class QoCLAF_StepShapeMenu : public QoCLAF_Base
{
public:
    QoCLAF_StepShapeMenu();

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    // In a 100 x 100 design square, in the order of the item names above.
    std::array<juce::Path, QoIconLibrary::numStepShapes> shapePaths;
};

/** A "bgcolor" fill with a small chevron in the bottom-right corner; the item text centred, its
    font 0.65 as large when the box's text has two characters or more. */
class QoCLAF_GateSeqSizeMenu : public QoCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};

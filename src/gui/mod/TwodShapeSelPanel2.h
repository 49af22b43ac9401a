#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "model/shared/TwodLfoShapeHelper.h"

#include <array>
#include <functional>
#include <memory>

/** The content of the 2D LFO's figure popup: the six figures as icons in three rows of two;
    a click picks that figure and closes the popup. [message thread] */
class TwodShapeSelPanel2 : public juce::PopupMenu::CustomComponent
{
public:
    TwodShapeSelPanel2 (int idealWidth, int idealHeight, std::function<void (int)> onPick);
    ~TwodShapeSelPanel2() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void getIdealSize (int& width, int& height) override;

    juce::ShapeButton& button (int figure) noexcept { return *buttons[(size_t) figure]; }

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::SharedResourcePointer<TwodLfoShapeHelper> shapes;
    const int idealWidth, idealHeight;
    std::array<std::unique_ptr<juce::ShapeButton>, TwodLfoShapeHelper::numFigures> buttons;
};

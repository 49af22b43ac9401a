#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/widgets/StepShapeButton.h"

#include <array>

/** The strip of sixteen step-shape selectors of the step-sequence editor, one over each step's
    column (the multi-slider's column arithmetic over the strip's width). [message thread] */
class StepShapeMenuPanel : public QoGuiBase
{
public:
    static constexpr int numSteps = StepShapeButton::numSteps;

    StepShapeMenuPanel();

    void resized() override;

    StepShapeButton& getSelector (int step) noexcept { return shapeButtons[(size_t) step]; }

private:
    std::array<StepShapeButton, numSteps> shapeButtons;
};

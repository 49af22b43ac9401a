/*
 * A button that takes on its icon look when applyShapeLook() is called and drops the shared look
 * on destruction.
 */
#include "gui/mod/TwodLfoShapeButton.h"

TwodLfoShapeButton::TwodLfoShapeButton()
    : juce::TextButton ("Show")
{
}

TwodLfoShapeButton::~TwodLfoShapeButton()
{
    setLookAndFeel (nullptr);
}

void TwodLfoShapeButton::applyShapeLook()
{
    setLookAndFeel (iconLaf);
    setTooltip ("Selects the shape");
    setClickingTogglesState (false);
    getProperties().set ("svgname", "cate");
}

/*
 * Passes the captions to the asynchronous selector, with the last caption's index as upper limit,
 * and gives the buttons their look, box colour and row layout.
 */
#include "gui/widgets/FilterModeButton.h"

#include "gui/laf/QoLafProperties.h"

FilterModeButton::FilterModeButton (const juce::StringArray& captions, float share)
    : QoAsyncSelector (captions, "Selects the filter type", (double) (captions.size() - 1)), widthShare (share)
{
    setButtonLook (*buttonLaf);
    const auto box = juce::String::toHexString ((int) theme->colour[QoVorbel4_ColorTheme::controlBg].getARGB());
    for (auto& b : buttons)
        b->getProperties().set (QoLafProps::bgcolor, box);
}

FilterModeButton::~FilterModeButton()
{
    // The look goes before buttonLaf is released.
    clearButtonLooks();
}

void FilterModeButton::resized()
{
    layoutRow (widthShare, 2, 1);
}

#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** The dual filter's routing switch: a rounded box holding the serial diagram (F1 then F2 on one
    line) above the parallel one (F1 over F2 between a split and a join); the toggle state lights
    one of them and dims the other. Reads "bgcolor" (opaque black) for the captions.
    [message thread] */
class QoCLAF_FiltRouteButton : public QoCLAF_Base
{
public:
    QoCLAF_FiltRouteButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** Red, green and blue times 0.4, truncated; alpha kept. */
    static juce::Colour dimmed (juce::Colour) noexcept;

private:
    const juce::Colour filter1Colour { 0xff54c0f0 };
    const juce::Colour filter2Colour { 0xfffff462 };
};

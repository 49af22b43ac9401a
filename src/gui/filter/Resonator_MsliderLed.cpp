/*
 * Polls the filter unit on a timer and moves a single rectangle to the step it reports. The
 * rectangles are computed in resized, which also redraws the light at its new place.
 */
#include "gui/filter/Resonator_MsliderLed.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "gui/filter/FilterSectionEngine.h"

Resonator_MsliderLed::Resonator_MsliderLed()
{
    addAndMakeVisible (ledPath);
    ledPath.setFill (juce::Colour (0x40efa1d2));
    setInterceptsMouseClicks (false, true);
    startTimer (pollMs);
}

Resonator_MsliderLed::~Resonator_MsliderLed()
{
    stopTimer();
}

void Resonator_MsliderLed::timerCallback()
{
    if (! isVisible())
        return;
    if (auto* unit = FilterSectionEngine::find (*this))
    {
        auto& display = unit->getResonatorDisplay();
        display.refresh();
        showStep (display.getShown().step);
    }
}

void Resonator_MsliderLed::showStep (int step)
{
    // A negative step passes this test and is stored, but drawLight then returns with the old path
    // still set.
    if (step == lastStep || step > 15)
        return;
    lastStep = step;
    drawLight();
}

void Resonator_MsliderLed::drawLight()
{
    if (lastStep < 0)
        return;
    juce::Path light;
    light.addRectangle (ledRects[(size_t) lastStep]);
    ledPath.setPath (light);
}

void Resonator_MsliderLed::resized()
{
    const auto W = (float) (juce::jmax (getWidth(), 2) - 2);
    const auto H = (float) (juce::jmax (getHeight(), 2) - 2);
    const float cw = W * 0.0625f;
    float x = (W - 16.0f * cw) * 0.5f + 1.0f;
    for (auto& r : ledRects)
    {
        // The columns follow the same arithmetic as ResonatorMslider, inset by one pixel per side:
        // at width 322 the first light spans 2 to 20.
        r = { x + 1.0f, 2.0f, juce::jmax (cw - 2.0f, 0.0f), juce::jmax (H - 2.0f, 0.0f) };
        x += cw;
    }
    drawLight();
}

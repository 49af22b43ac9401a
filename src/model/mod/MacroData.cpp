/*
 * Stores one macro property by letter and reports the three fields that matter beyond the record:
 * polarity, mode and shown count. Each has its own effect, because each makes ModDataHandler raise
 * different flags.
 */
#include "model/mod/MacroData.h"

using namespace qo::modfield;

Effect MacroData::decode (juce::juce_wchar letter, const juce::String& name, float value) noexcept
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'c': on = toBool (value); break;
        case 'd': bipolar = toBool (value); return Effect::bipolarSwitch;
        case 'e': knob.handleParamVals (name, value); break;
        case 'f': button.handleParamVals (name, value); break;
        case 'h': mode = qo::truncateToInt (value); return Effect::macroMode;
        case 'y': shownCount = qo::truncateToInt (value); return Effect::macroCount;
        default: break;
    }
    return Effect::none;
}

/*
 * Decodes one property of a random modulator into its record: switches and clock type are
 * converted, the rates, smoothing and output go to their MyParam.
 */
#include "model/mod/RndData.h"

using namespace qo::modfield;

Effect RndData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        // Returning the effect gets this switch copied into the unit's channel, 8 to 11, at the
        // next refresh.
        case 'c': bipolar = toBool (value); return Effect::bipolarSwitch;
        case 'd': linear = toBool (value); break;
        case 'h': sync = toBool (value); break;
        case 'i': clockType = qo::truncateToInt (value); break;
        case 'j': syncRate.handleParamVals (name, value); break;
        case 'k': freeRate.handleParamVals (name, value); break;
        case 'l': smooth.handleParamVals (name, value); break;
        case 'm': output.handleParamVals (name, value); break;
        default: break;
    }
    return Effect::none;
}

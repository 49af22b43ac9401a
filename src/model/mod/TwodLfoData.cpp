/*
 * Stores one property value in the 2D LFO's record, chosen by field letter; no letter here returns
 * an effect to the caller.
 */
#include "model/mod/TwodLfoData.h"

using namespace qo::modfield;

Effect TwodLfoData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        // Kept without a range check; withFigure and figureFunction clamp the index when they use
        // it.
        case 's': shape = qo::truncateToInt (value); break;
        case 'h': sync = toBool (value); break;
        case 'i': clockType = qo::truncateToInt (value); break;
        case 'j': syncRate.handleParamVals (name, value); break;
        case 'k': freeRate.handleParamVals (name, value); break;
        case 'l': shapeAmount.handleParamVals (name, value); break;
        case 'm': size.handleParamVals (name, value); break;
        default: break;
    }
    return Effect::none;
}

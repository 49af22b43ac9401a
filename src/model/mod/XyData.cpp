/*
 * Stores one property value in the XY pad's record by field letter; both coordinates pass through
 * their parameter's own name-based handler.
 */
#include "model/mod/XyData.h"

using namespace qo::modfield;

Effect XyData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        case 'c': x.handleParamVals (name, value); break;
        case 'd': y.handleParamVals (name, value); break;
        default: break;
    }
    return Effect::none;
}

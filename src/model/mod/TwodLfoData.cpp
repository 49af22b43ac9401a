#include "model/mod/TwodLfoData.h"

using namespace qo::modfield;

Effect TwodLfoData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = toInt (value); break;
        case 'a': power = toBool (value); break;
        case 's': shape = toInt (value); break;
        case 'h': sync = toBool (value); break;
        case 'i': clockType = toInt (value); break;
        case 'j': syncRate.handleParamVals (name, value); break;
        case 'k': freeRate.handleParamVals (name, value); break;
        case 'l': shapeAmount.handleParamVals (name, value); break;
        case 'm': size.handleParamVals (name, value); break;
        default: break;
    }
    return Effect::none;
}

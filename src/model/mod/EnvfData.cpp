/*
 * Turns one stored property into a field of the envelope-follower record. Track and switches are
 * converted here, while the knob values go to their MyParam together with the full property name.
 * No field needs an announcement.
 */
#include "model/mod/EnvfData.h"

using namespace qo::modfield;

Effect EnvfData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        case 'c': extInput = toBool (value); break;
        case 'd': inGain.handleParamVals (name, value); break;
        case 'e': rise.handleParamVals (name, value); break;
        case 'f': fall.handleParamVals (name, value); break;
        case 'g': delay.handleParamVals (name, value); break;
        default: break;
    }
    return Effect::none;
}

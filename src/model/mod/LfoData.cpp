/*
 * Maps a property's field letter to one LFO setting and stores the converted value. The bipolar
 * switch is the one field whose change must be announced, so it leaves the function by its own
 * return.
 */
#include "model/mod/LfoData.h"

using namespace qo::modfield;

Effect LfoData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        // The returned effect makes ModDataHandler raise its flags; with a plain break,
        // channelBipolar would keep the old polarity for this unit.
        case 'c': bipolar = toBool (value); return Effect::bipolarSwitch;
        case 'd': phi = toBool (value); break;
        case 'e': exp = toBool (value); break;
        case 'f': sat = toBool (value); break;
        case 'g': waveform = qo::truncateToInt (value); break;
        case 'h': sync = toBool (value); break;
        case 'i': clockType = qo::truncateToInt (value); break;
        case 'j': syncRate.handleParamVals (name, value); break;
        case 'k': freeRate.handleParamVals (name, value); break;
        case 'l': phase.handleParamVals (name, value); break;
        case 'm': offset.handleParamVals (name, value); break;
        case 'n': smooth.handleParamVals (name, value); break;
        case 'o': level.handleParamVals (name, value); break;
        default: break;
    }
    return Effect::none;
}

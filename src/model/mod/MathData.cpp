/*
 * Sorts one stored property into the math record: sources and operators become integers, the
 * output level and smoothing go to their MyParam. No effect is announced, as math channels have no
 * polarity switch here.
 */
#include "model/mod/MathData.h"

using namespace qo::modfield;

Effect MathData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        case 'c': source1 = qo::truncateToInt (value); break;
        case 'd': source2 = qo::truncateToInt (value); break;
        case 'e': source3 = qo::truncateToInt (value); break;
        case 'f': op2 = qo::truncateToInt (value); break;
        case 'g': op3 = qo::truncateToInt (value); break;
        // The three source levels are plain floats, stored as they arrive with no range check.
        case 'i': level1 = value; break;
        case 'j': level2 = value; break;
        case 'k': level3 = value; break;
        case 'l': level.handleParamVals (name, value); break;
        case 'h': smooth.handleParamVals (name, value); break;
        default: break;
    }
    return Effect::none;
}

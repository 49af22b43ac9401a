/*
 * Writes one stored property into the gate-sequencer record, choosing the field by letter. Modes
 * and switches are converted from float, knobs take the full name, and the step gates also need
 * the name's last digit.
 */
#include "model/mod/GateSeqData.h"

using namespace qo::modfield;

Effect GateSeqData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        case 'h': sync = toBool (value); break;
        case 'i': clockType = qo::truncateToInt (value); break;
        case 'j': syncRate.handleParamVals (name, value); break;
        case 'k': freeRate.handleParamVals (name, value); break;
        case 'd': direction = qo::truncateToInt (value); break;
        case 'e': reverse = toBool (value); break;
        case 'c': stepSize = qo::truncateToInt (value); break;
        case 'n': shuffle.handleParamVals (name, value); break;
        case 'o': probability.handleParamVals (name, value); break;
        case 'l': storeStep (stepGate, qo::lastDigit (name), value); break;
        // Last digit 3 gives step 13 here; digits 6 to 9 give 16 to 19, which storeStep drops
        // because the array ends at 15.
        case 'm': storeStep (stepGate, qo::lastDigit (name) + 10, value); break;
        default: break;
    }
    return Effect::none;
}

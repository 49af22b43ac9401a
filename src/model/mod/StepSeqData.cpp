/*
 * Writes one property value into the step sequencer's record. The letter picks the field, and for
 * the step arrays the last digit of the name picks the element, with a pair of letters covering
 * each array. Only the polarity letter returns an effect to the caller.
 */
#include "model/mod/StepSeqData.h"

using namespace qo::modfield;

Effect StepSeqData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    // Runs only for the two shape letters; 9 is stored as 6 and -2 as 0.
    const auto shape = [value] { return juce::jlimit (0, maxStepShape, qo::truncateToInt (value)); };

    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        case 'c': bipolar = toBool (value); return Effect::bipolarSwitch;
        case 'h': sync = toBool (value); break;
        case 'i': clockType = qo::truncateToInt (value); break;
        case 'j': syncRate.handleParamVals (name, value); break;
        case 'k': freeRate.handleParamVals (name, value); break;
        case 'n': shuffle.handleParamVals (name, value); break;
        case 'f': gate.handleParamVals (name, value); break;
        case 'o': jitter.handleParamVals (name, value); break;
        case 'p': smooth.handleParamVals (name, value); break;
        case 'g': output.handleParamVals (name, value); break;

        // The range stays ordered after every single change: the written end drags the other.
        case 'd':
            // With a range of 0..4, writing start 9 gives 9..9; lowering the start later does not
            // bring the old end back.
            rangeStart = qo::truncateToInt (value);
            rangeEnd = juce::jmax (rangeEnd, rangeStart);
            break;
        case 'e':
            rangeEnd = qo::truncateToInt (value);
            rangeStart = juce::jmin (rangeStart, rangeEnd);
            break;

        case 'l': storeStep (stepValue, qo::lastDigit (name), value); break;
        // Digit 3 addresses step 13 here; digits 6 to 9 give 16 to 19, past the array.
        case 'm': storeStep (stepValue, qo::lastDigit (name) + 10, value); break;
        case 'q': storeStep (stepTie, qo::lastDigit (name), toBool (value)); break;
        case 'r': storeStep (stepTie, qo::lastDigit (name) + 10, toBool (value)); break;
        case 's': storeStep (stepShape, qo::lastDigit (name), shape()); break;
        case 't': storeStep (stepShape, qo::lastDigit (name) + 10, shape()); break;
        default: break;
    }
    return Effect::none;
}

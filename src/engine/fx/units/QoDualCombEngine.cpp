/*
 * Feeds two combs with times, ranges, feedback, tone and levels from the record once per block.
 * While powered, the core glides to new times; a reset jumps to them instead.
 */
#include "engine/fx/units/QoDualCombEngine.h"

#include <algorithm>

float QoDualCombEngine::toneGain (float control) noexcept
{
    // A higher control gives a smaller factor: 0.3 gives 0.7, while 0.05 gives 0.95, held to 0.9.
    const auto y = control < minControl ? 0.99999f : 1.0f - std::min (control, 1.0f);
    return juce::jlimit (0.01f, 0.9f, y);
}

void QoDualCombEngine::takeRanges() noexcept
{
    const auto& r = record();
    core.range1 = r.longRange1 ? 1 : 0;
    core.range2 = r.longRange2 ? 1 : 0;
}

void QoDualCombEngine::reset()
{
    QoCoreFxUnit::reset();
    const auto& r = record();
    core.tune1 = juce::jlimit (minControl, 1.0f, r.time1.value);
    core.tune2 = juce::jlimit (minControl, 1.0f, r.time2.value);
    takeRanges();
    // Comes after times and ranges are set, so that the combs start at these lengths. Modulation
    // is left out here and joins at the next powered updateParams().
    core.snapDelayTimes();
}

void QoDualCombEngine::updateParams (int n) noexcept
{
    const auto& r = record();
    if (! followPower (r.power, true))
    {
        core.setWetMix (0.0f);
        return;
    }

    // The core glides each comb's time towards its new length.
    core.tune1 = getModulatedValue (r.time1, n, 6, minControl, 1.0f);
    core.tune2 = getModulatedValue (r.time2, n, 6, minControl, 1.0f);
    takeRanges();

    core.setFeedback (getModulatedValue (r.feedback, n, 0, minControl, 1.0f));
    core.crossFeedback = r.crossFeedback;
    core.setTone (toneGain (r.tone.value + getModAmount (r.tone, n, 0)));
    core.setWetMix (getModulatedValue (r.mix, n, 0, minControl, 1.0f));
    // A control of 0.5 gives 0 dB.
    core.setOutputGainDecibels (-12.0f + 24.0f * getModulatedValue (r.outGain, n, 0, minControl, 1.0f));
}

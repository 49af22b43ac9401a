#include "model/filter/FilterEngineData.h"

#include "model/QoIdChars.h"
#include "model/QoNumeric.h"
#include "model/filter/FilterFieldTable.h"

#include <juce_events/juce_events.h>

#include <cmath>

// Named rather than anonymous so the helpers cannot collide with others in a unity build.
namespace filterDecoding
{
/** Property names of the crossover buttons, by band (LOW, MID, HIGH) and element. */
constexpr const char* crossoverButtonIds[3][3] = {
    { "A4_r0", "A4_r1", "A4_r2" },
    { "A4_s0", "A4_s1", "A4_s2" },
    { "A4_t0", "A4_t1", "A4_t2" },
};
constexpr int muteElement = 0, soloElement = 1;
} // namespace filterDecoding

void FilterEngineData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A missing property is a void var, whose text is empty and reads as 0, like any text that
    // does not start with a number.
    const auto value = tree[property].toString().getFloatValue();
    setParamVal (property.toString(), value);
}

void FilterEngineData::setParamVal (const juce::String& id, float value)
{
    paramChanged.store (true);

    // NaN or infinity from a damaged state would poison the engines' filter states; such a
    // value names no setting, so the field keeps what it had.
    if (! std::isfinite (value))
        return;

    // "A<section>_<letter>...": shorter IDs name nothing (and must not be indexed past their end).
    if (id.length() < 4)
        return;

    const auto section = qo::digitValue (id[1]);
    if (section > 7)
        return;

    const auto finalDigit = qo::lastDigit (id);
    if (const auto* row = findFilterField (section, id[3], finalDigit))
        store (row->locate (*this, finalDigit), id, value);
}

void FilterEngineData::store (const FilterFieldTarget& target, const juce::String& id, float value)
{
    switch (target.kind)
    {
        case FilterFieldKind::slots:         target.param->handleParamVals (id, value); break;
        case FilterFieldKind::flag:          *target.flag = value > 0.5f; break;
        case FilterFieldKind::flagAboveZero: *target.flag = value > 0.0f; break;
        case FilterFieldKind::integer:       *target.integer = qo::truncateToInt (value); break;
        case FilterFieldKind::real:          *target.real = value; break;
        case FilterFieldKind::rangeLow:      setRangeLow (value); break;
        case FilterFieldKind::rangeHigh:     setRangeHigh (value); break;

        case FilterFieldKind::crossoverMute:
        case FilterFieldKind::crossoverSolo:
            *target.flag = value > 0.0f;
            if (value > 0.5f)
                clearConflictingCrossoverButtons (target.band, target.kind == FilterFieldKind::crossoverSolo);
            break;
    }
}

void FilterEngineData::setRangeLow (float value) noexcept
{
    if (resoRangeHigh < value)
        resoRangeHigh = value;
    resoRangeLow = value;
    resoRangeChanged.store (true, std::memory_order_release);
}

void FilterEngineData::setRangeHigh (float value) noexcept
{
    if (resoRangeLow > value)
        resoRangeLow = value;
    resoRangeHigh = value;
    resoRangeChanged.store (true, std::memory_order_release);
}

void FilterEngineData::clearConflictingCrossoverButtons (int band, bool soloed)
{
    // A solo clears the other bands' solos and its own band's mute; a mute clears its band's
    // solo. The flags are cleared here as well as in the tree: the tree does not notify a
    // property that already holds 0, and the model must not keep two solos regardless.
    using filterDecoding::crossoverButtonIds, filterDecoding::muteElement, filterDecoding::soloElement;

    for (int b = 0; b < 3; ++b)
    {
        auto& bandFlags = xoverBands[(size_t) b];
        if (soloed && b != band)
        {
            bandFlags.solo = false;
            writeZeroToTree (crossoverButtonIds[b][soloElement]);
        }
        else if (b == band)
        {
            (soloed ? bandFlags.mute : bandFlags.solo) = false;
            writeZeroToTree (crossoverButtonIds[b][soloed ? muteElement : soloElement]);
        }
    }
}

void FilterEngineData::writeZeroToTree (const char* property)
{
    // The buttons are tree properties, so this runs on the message thread; the check (which
    // takes JUCE's thread-id mutex, on this path only) keeps the tree out of reach of any other
    // thread that might call setParamVal with these IDs.
    if (! boundTree.isValid() || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    boundTree.setProperty (property, 0.0, nullptr);
}

#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The value-to-text behaviours of the host parameters. Each takes the parameter's plain value
    (already converted into its range and snapped) and a maximum length that is never applied:
    hosts always get the whole text. The unit label is shown by the host beside the text and is
    never part of it.

    Arithmetic is single precision on purpose: the texts hosts show and store must not shift by a
    rounding step between builds. */
namespace QoParamText
{
using Func = std::function<juce::String (float, int)>;

enum class Kind
{
    onOffText,
    percentText,
    panText,
    gainDbText,
    bipolarText,
    cutoffText,
    freeSpeedText,
    filterTypeText,
    vowelText,
    divisionText,
    drivePosText,
    dualModeText,
    dualRouteText,
    dualTypeText,
    clockTypeText,
    octaveRangeText,
    resoModeText,
    integerText,
    oneBasedText,
    poleText,
    semitoneText,
    stepValueText
};

/** A new instance of one behaviour; the table behaviours carry their own copy of their texts.
    The returned function holds no mutable state, so it may be called from any thread. */
Func make (Kind kind);
} // namespace QoParamText

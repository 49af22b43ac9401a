#pragma once

#include "model/QoPublished.h"

#include <juce_core/juce_core.h>

/** Number of FX unit types: the main filter (0) and the effects 1 to 42. */
constexpr int numFxTypes = 43;

/** True for a unit type that exists. Rack entries come from stored texts and may name none: every
    reader of a rack order skips the entries this rejects. */
constexpr bool isValidFxId (int fxId) noexcept { return fxId >= 0 && fxId < numFxTypes; }

/** The unit types of the FX rack in chain order, first occurrence of each kept. Entries that name
    no unit type are kept as they were stored (see isValidFxId). The capacity leaves room for all
    43 types behind any number of such entries a stored text is likely to hold; entries beyond it
    are dropped. Copying it never allocates, so it can be published to the audio thread. */
using FxRackOrder = QoFixedList<int, 128>;

/** Parses a rack text: the first three characters (written as "FX:") are dropped, the rest is
    split at every space, line feed, carriage return and tab (consecutive and trailing separators
    give empty tokens), and each token n (read with the atoi rule) stands for type n / 10 - 1,
    minimised when n % 10 > 0. Later tokens of a type already listed are skipped. [message thread] */
FxRackOrder parseFxRackOrder (const juce::String& rackText);

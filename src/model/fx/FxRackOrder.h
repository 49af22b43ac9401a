#pragma once

#include "model/QoPublished.h"

#include <juce_core/juce_core.h>

#include <vector>

/** Number of FX unit types: the main filter (0) and the effects 1 to 42. */
constexpr int numFxTypes = 43;

/** True for a unit type that exists. Rack entries come from stored texts and may name none: every
    reader of a rack order skips the entries this rejects. */
constexpr bool isValidFxId (int fxId) noexcept { return fxId >= 0 && fxId < numFxTypes; }

/** One token of a rack text: the unit type it names (possibly none, see isValidFxId) and its
    minimised digit. */
struct FxRackEntry
{
    int fxId = 0;
    bool minimised = false;

    bool operator== (const FxRackEntry& other) const noexcept { return fxId == other.fxId && minimised == other.minimised; }
};

/** The entries of a rack text in chain order, first occurrence of each type kept. The capacity
    leaves room for all 43 types behind any number of entries naming none that a stored text is
    likely to hold; entries beyond it are dropped. */
using FxRackEntries = QoFixedList<FxRackEntry, 128>;

/** The unit types of the FX rack in chain order, as FxRackEntries without the minimised digits.
    Copying it never allocates, so it can be published to the audio thread. */
using FxRackOrder = QoFixedList<int, 128>;

/** Reads a rack text, the one reader of "F_Z0_b0" for the rack view and the data model: the first
    three characters (written as "FX:") are dropped unread, the rest is split at spaces, line feeds,
    carriage returns and tabs (runs of them give no token), and each token n (read with the atoi
    rule) stands for type n / 10 - 1, minimised when n % 10 > 0 (never for a negative n). Later
    tokens of a type already listed are skipped. [message thread] */
FxRackEntries readFxRackEntries (const juce::String& rackText);

/** readFxRackEntries without the minimised digits. [message thread] */
FxRackOrder parseFxRackOrder (const juce::String& rackText);

/** The rack text of entries in chain order: "FX:" and one token (fxId + 1 followed by the
    minimised digit) per entry, separated by single spaces; "FX:10" (the main filter alone) when
    there is no entry. Entries must name unit types. [message thread] */
juce::String writeFxRackText (const std::vector<FxRackEntry>& entries);

#pragma once

#include "params/QoParamText.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The table of the 130 host parameters: what a host sees and stores for each of them. Index i
    of every per-index member describes host parameter i, which is also its index in the
    processor's parameter list. IDs, ranges, intervals and defaults are a contract with hosts
    and saved projects: never reorder or renumber them.

    Filled once while the processor is built, read-only afterwards. [message thread] */
class QoVorbel4_ParamProfile
{
public:
    static constexpr int numParams = 130;

    /** Fills every member from the table; a second call leaves exactly the same table. */
    void makeMyParamProfiles();

    juce::Array<juce::String> paramIds;
    juce::Array<juce::String> paramNames;
    juce::Array<juce::String> paramLabels;
    juce::Array<juce::NormalisableRange<float>> paramRanges;
    juce::Array<float> paramDefaults;
    std::vector<QoParamText::Func> paramTextFuncs;
    juce::Array<int> nonAutomatableList;
    juce::Array<int> discreteList;
    juce::Array<int> versionHints;
};

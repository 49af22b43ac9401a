/*
 * Turns sequencer parameters and tree edits into state that the audio clock reads. A gate edit
 * starts a short timer, whose callback parses the edited pattern again and publishes the lists of
 * all patterns as one copy. A pattern selection stores its index and raises flags, one of which a
 * poll turns into a delayed probability reload, while live probability edits are stored at once.
 * Loading reads boundTree, so the tree must be bound first.
 */
#include "model/ctrlseq/GateCtrlSeqData.h"

#include "model/ctrlseq/CtrlSeqGateText.h"

GateCtrlSeqData::GateCtrlSeqData()
{
    for (auto& pattern : probabilities)
        for (auto& p : pattern)
            p.store (1.0f);

    // Before C++20 a default-constructed atomic has no defined value, so each one is set before a
    // reader can see it.
    for (auto& gate : trackGates)
        gate.store ({});

    for (auto& length : blockLengths)
        length.store (0);

    // Pattern selections may come from the audio thread, which must not start timers; this
    // poll is how the message thread hears of them.
    startTimer (requestPollTimer, requestPollMs);
}

GateCtrlSeqData::~GateCtrlSeqData()
{
    // Stops the timers while the members their callback uses still exist; the MultiTimer base is
    // destroyed only after them.
    for (auto id : { rebuildEditedPatternTimer, reloadProbabilitiesTimer, requestPollTimer })
        stopTimer (id);
}

void GateCtrlSeqData::setParamVal (const juce::String& id, float value)
{
    paramChanged = true;

    if (id.length() < 3)
        return;

    switch (id[2])
    {
        case 'b': sync = value > 0.5f; break;
        case 'c': clockType = (int) value; break;
        case 'd': syncSpeed = (int) value; break;
        case 'e': freeSpeed = value; break;
        case 'f': shuffle = value; break;
        case 'g': power = value > 0.5f; break;
        case 'h': size = (int) value; break;
        case 'i':
            // Clamped because live edits and reloads index with it unchecked: 12 becomes 11. It is
            // stored before the flags, so whoever sees a flag finds the new pattern.
            currentPattern = juce::jlimit (0, ctrlseq::numPatterns - 1, (int) value);
            patternDataChanged = true;
            probabilityReloadRequested = true;
            break;
        default: break;
    }
}

void GateCtrlSeqData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    paramChanged = true;

    const auto name = property.toString();

    if (name.startsWithChar ('G'))
    {
        // Remembered now, since another pattern may be selected before the timer fires.
        lastEditedPattern = currentPattern;
        startTimer (rebuildEditedPatternTimer, debounceMs); // restarting it is the debounce
        return;
    }

    if (name.length() < 4 || (name[3] != 'l' && name[3] != 'm'))
        return;

    const auto last = name.getLastCharacter();
    if (last < '0' || last > '9')
        return;

    // The letter picks the ten and the digit the rest: "A6_l3" gives 3, "A6_m5" gives 15, and
    // "A6_m6" gives 16, which is dropped.
    const auto track = (int) (last - '0') + (name[3] == 'm' ? 10 : 0);
    if (track < ctrlseq::numTracks)
        probabilities[(size_t) currentPattern.load()][(size_t) track] = (float) tree[property];
}

void GateCtrlSeqData::timerCallback (int timerId)
{
    if (timerId == requestPollTimer)
    {
        // Taking and clearing the flag in one step keeps a selection that arrives meanwhile for
        // the next poll.
        if (probabilityReloadRequested.exchange (false))
            startTimer (reloadProbabilitiesTimer, debounceMs);
        return;
    }

    // JUCE timers repeat until stopped, so this makes the two debounce timers fire once.
    stopTimer (timerId);

    switch (timerId)
    {
        case rebuildEditedPatternTimer:
            rebuildPattern (lastEditedPattern);
            publishGateLists();
            break;
        case reloadProbabilitiesTimer:
            reloadProbabilities (currentPattern);
            break;
        default:
            break;
    }
}

void GateCtrlSeqData::recallAllPatternData()
{
    for (int p = 0; p < ctrlseq::numPatterns; ++p)
        rebuildPattern (p);

    if (const auto probNode = boundTree.getChildWithName (probPatternName); probNode.isValid())
    {
        for (int p = 0; p < ctrlseq::numPatterns; ++p)
        {
            // A pattern without a node keeps its present values here, while reloadProbabilities()
            // sets such a pattern to 1.
            const auto patternNode = probNode.getChildWithName ("ptrn" + juce::String (p + 1));
            if (! patternNode.isValid())
                continue;

            for (int t = 0; t < ctrlseq::numTracks; ++t)
                probabilities[(size_t) p][(size_t) t] = (float) patternNode.getProperty ("prob" + juce::String (t + 1), 1.0);
        }
    }

    publishGateLists();
}

const ctrlseq::GateList& GateCtrlSeqData::getGateList (int pattern, int track) const noexcept
{
    static const ctrlseq::GateList none;

    if (! juce::isPositiveAndBelow (pattern, ctrlseq::numPatterns) || ! juce::isPositiveAndBelow (track, ctrlseq::numTracks))
        return none;

    return gateLists[(size_t) pattern][(size_t) track];
}

const ctrlseq::PatternGates& GateCtrlSeqData::getAcquiredPattern (int pattern) const noexcept
{
    return publishedGates.read()[(size_t) juce::jlimit (0, ctrlseq::numPatterns - 1, pattern)];
}

float GateCtrlSeqData::getProbability (int pattern, int track) const noexcept
{
    if (! juce::isPositiveAndBelow (pattern, ctrlseq::numPatterns) || ! juce::isPositiveAndBelow (track, ctrlseq::numTracks))
        return 1.0f;

    return probabilities[(size_t) pattern][(size_t) track];
}

void GateCtrlSeqData::rebuildPattern (int pattern)
{
    auto& lists = gateLists[(size_t) juce::jlimit (0, ctrlseq::numPatterns - 1, pattern)];

    for (auto& list : lists)
        list.clear();

    // Node names count from 1. A missing node has no properties, so the pattern stays empty after
    // the clearing above.
    const auto node = boundTree.getChildWithName (gridPatternName + juce::String (pattern + 1));

    // Property names play no part in the result; a text "2_4_3" adds steps 4 to 6 to track 2.
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        // A track already holding as many blocks as a pattern has steps drops the rest.
        if (const auto block = CtrlSeqGateText::parse (node[node.getPropertyName (i)].toString()))
            lists[(size_t) block->track].push_back (block->steps);
    }
}

void GateCtrlSeqData::reloadProbabilities (int pattern)
{
    const auto probNode = boundTree.getChildWithName (probPatternName);
    if (! probNode.isValid())
        return;

    const auto patternNode = probNode.getChildWithName ("ptrn" + juce::String (pattern + 1));

    for (int t = 0; t < ctrlseq::numTracks; ++t)
        probabilities[(size_t) pattern][(size_t) t] = patternNode.isValid()
                                                          ? (float) patternNode.getProperty ("prob" + juce::String (t + 1), 1.0)
                                                          : 1.0f;
}

void GateCtrlSeqData::publishGateLists()
{
    publishedGates.editSlot() = gateLists;
    publishedGates.publish();
    // Raised after publishing; otherwise the clock could clear the flag and miss the new lists.
    patternDataChanged = true;
}

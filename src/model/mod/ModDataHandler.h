#pragma once

#include "model/QoDataModelBase.h"
#include "model/mod/EnvfData.h"
#include "model/mod/GateSeqData.h"
#include "model/mod/LfoData.h"
#include "model/mod/MacroData.h"
#include "model/mod/MathData.h"
#include "model/mod/ModChannelTable.h"
#include "model/mod/RndData.h"
#include "model/mod/ShaperData.h"
#include "model/mod/StepSeqData.h"
#include "model/mod/TwodLfoData.h"
#include "model/mod/XyData.h"

#include <array>
#include <atomic>
#include <vector>

/** Data model of the modulation section, bound to the "modmain" tree.

    Decodes every property of the modulation tree (and the macro host parameters) into one plain
    record per modulator unit, the rack power and the rack order. The engines read the records
    on the audio thread without locks; the rack order and the shaper shapes, which are more than
    one scalar, reach the audio thread as published finished copies. The flags announce changes
    to the modulation rack (audio thread) and to the processor's timers (message thread). */
class ModDataHandler : public QoDataModelBase
{
public:

    /** Heads of the four shaper units; the child trees of "modmain" are typed by their head. */
    static constexpr std::array<const char*, 4> shaperHeads { "M_F0_", "M_F1_", "M_F2_", "M_F3_" };

    ModDataHandler();

    /** Decodes one property of the modulation tree or of any unit tree below it. Raises
        paramChanged for every call, whatever the property. [message thread] */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Stores one macro property ("M_H" + macro digit + "_" + letter + slot digit). Does not raise
        paramChanged. Never allocates or locks. [message thread, or the host's parameter thread,
        which may be the audio thread] */
    void handleMacroParams (const juce::String& id, float value) noexcept;

    /** Decodes every property of a loaded modulation tree and of all its descendants, whether
        the live tree already held the value or not. [message thread] */
    void loadStatesFromVt (juce::ValueTree tree);

    /** After a state load: each shaper whose unit tree the loaded tree holds takes the shape of
        that unit's "editorvt" child, or the default shape when it has none; the others keep
        theirs. [message thread] */
    void loadShaperPointsFromVt (const juce::ValueTree& loadedModTree);

    /** If a bipolar switch or macro mode changed since the last call, lowers bipolarChanged and
        copies the switches into channelBipolar; returns whether it did. [audio thread] */
    bool refreshChannelBipolarIfChanged() noexcept;

    /** The rack order as stored: ModIds in rack order, including entries outside 0..55 that a
        foreign file may hold, which every consumer must skip. [message thread] */
    const std::vector<int>& getRackOrder() const noexcept { return rackOrder; }

    /** The last rack-order text read. [message thread] */
    const juce::String& getRackOrderText() const noexcept { return rackOrderText; }

    bool rackPower = true;
    int lastBlockSize = 0;                ///< the modulation rack's own: length of its last block
    std::atomic<bool> bipolarChanged { true };

    std::array<LfoData, 9> lfo {};        ///< units 0..7; the ninth is never addressed by a unit
    std::array<TwodLfoData, 5> twodLfo {};
    std::array<RndData, 5> rnd {};
    std::array<EnvfData, 5> envf {};
    std::array<XyData, 5> xy {};
    std::array<StepSeqData, 5> stepSeq {};
    std::array<ShaperData, 5> shapers;    ///< units 0..3; the fifth is a spare
    std::array<MacroData, 9> macros {};   ///< macros 0..7; the ninth is never addressed
    std::array<GateSeqData, 5> gateSeq {};
    std::array<MathData, 5> math {};

    std::atomic<bool> bipolarChangedForGui { true };

    /** Per modulation channel: whether its signal is bipolar. The switchable channels follow
        their units' switches at the rack's refresh; the others keep their initial state. */
    std::array<bool, qo::modchannels::numChannels> channelBipolar;

    std::atomic<bool> rackChanged { false };
    std::atomic<bool> rackChangedForGui { false };

    float hostBpm = 120.0f;               ///< written by the processor every block

private:
    void decodeRackProperty (const juce::Identifier& property, float value);
    void readRackOrder (const juce::Identifier& property);
    void announce (qo::modfield::Effect effect) noexcept;

    juce::String rackOrderText;
    std::vector<int> rackOrder;
};

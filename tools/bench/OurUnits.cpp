/*
 * Turns a subject's name into the edit of the state document that leaves that unit running alone.
 * One table serves both questions: isKnown only looks the name up, while runAlone looks it up and
 * then writes the FX rack order and, for a filter type, the filter's index.
 */
#include "OurUnits.h"

#include "HostedState.h"
#include "support/RackOrderText.h"

#include <array>

namespace ourunits
{
namespace
{
struct Unit
{
    const char* subject;
    int fxType;       ///< its number in the FX rack's registry
    int filterType;   ///< for the filter section (FX type 0): the "Filter Type" index
};

constexpr int filterSection = 0;

// The filter types in the order of "Filter Type", then the effects by their rack numbers.
constexpr std::array<Unit, 48> units { {
    { "Filter_SvfEngine", filterSection, 0 }, { "Filter_ResoEngine", filterSection, 1 },
    { "Filter_DualEngine", filterSection, 2 }, { "Filter_XoverEngine", filterSection, 3 },
    { "Filter_FormantEngine", filterSection, 4 }, { "Filter_ResonatorEngine", filterSection, 5 },
    { "QoSmpDlEngine", 1, 0 }, { "QoGrnDlEngine", 2, 0 }, { "QoResoDlEngine", 3, 0 },
    { "QoModDlEngine", 4, 0 }, { "QoMTapDlEngine", 5, 0 }, { "QoFilterDlEngine", 6, 0 },
    { "QoChorusEngine", 7, 0 }, { "QoTriChorusEngine", 8, 0 }, { "QoVibratoEngine", 9, 0 },
    { "QoFlangerEngine", 10, 0 }, { "QoBbpFlangerEngine", 11, 0 }, { "QoPhaserEngine", 12, 0 },
    { "QoDualCombEngine", 13, 0 }, { "QoTrePanEngine", 14, 0 }, { "QoBiquadEngine", 15, 0 },
    { "QoLadderEngine", 16, 0 }, { "Qo3BandEqEngine", 17, 0 }, { "QoVowelEngine", 18, 0 },
    { "QoTiltEqEngine", 19, 0 }, { "QoLofiEngine", 20, 0 }, { "QoClipperEngine", 21, 0 },
    { "QoOdDistEngine", 22, 0 }, { "QoWavefolderEngine", 23, 0 }, { "QoPulseModEngine", 24, 0 },
    { "QoPchShifterEngine", 25, 0 }, { "QoFreqShifterEngine", 26, 0 }, { "QoCompEngine", 27, 0 },
    { "QoGateEngine", 28, 0 }, { "QoEnvShaperEngine", 29, 0 }, { "QoLimiterEngine", 30, 0 },
    { "QoReverbEngine", 31, 0 }, { "QoModVerbEngine", 32, 0 }, { "QoTremVerbEngine", 33, 0 },
    { "QoUtilEngine", 34, 0 }, { "QoHaasEngine", 35, 0 }, { "QoBassMonoEngine", 36, 0 },
    { "QoScopeEngine", 37, 0 }, { "QoTapeStopEngine", 38, 0 }, { "QoReverseEngine", 39, 0 },
    { "QoRepeatEngine", 40, 0 }, { "QoEnvTrigEngine", 41, 0 }, { "QoRingModEngine", 42, 0 },
} };

const Unit* find (const juce::String& subject)
{
    // The match is exact and case-sensitive. An unknown name gives null, which both callers turn
    // into false.
    for (const auto& unit : units)
        if (subject == unit.subject)
            return &unit;
    return nullptr;
}
} // namespace

bool isKnown (const juce::String& subject)
{
    return find (subject) != nullptr;
}

bool runAlone (juce::XmlElement& document, const juce::String& subject)
{
    // Both lookups come before the first edit, so when the answer is false the document is
    // unchanged.
    const auto* unit = find (subject);
    auto* fx = hostedstate::findElement (document, [] (const juce::XmlElement& e) { return e.hasAttribute ("F_Z0_b0"); });
    if (unit == nullptr || fx == nullptr)
        return false;
    // The order holds a single number, so the other units drop out of the rack: 42 alone for
    // "QoRingModEngine".
    fx->setAttribute ("F_Z0_b0", rackorder::fxOrderText ({ unit->fxType }));
    // The filter type sits on the document's root, not on the FX element. "Filter_DualEngine" puts
    // type 0 in the rack and writes 2 here; for an effect the table's 0 is not written, and the
    // document keeps its own value.
    if (unit->fxType == filterSection)
        document.setAttribute ("A0_e0", unit->filterType);
    return true;
}
} // namespace ourunits

#include "DemoState.h"

#include "HostedState.h"
#include "support/RackOrderText.h"

#include <initializer_list>
#include <utility>

namespace
{
using Properties = std::initializer_list<std::pair<const char*, double>>;

// FX and modulator types, by their numbers in the racks' registries.
constexpr int filterSectionFx = 0, simpleDelayFx = 1, phaserFx = 12, plateReverbFx = 31;
constexpr int lfoMod = 0;

/** Host parameters, kept as attributes of the document's root. */
const Properties parameters {
    { "A0_e0", 2 },    // filter type: Dual
    { "A3_q0", 0 },    // F1 then F2 in series
    { "A3_a0", 1 },    // F1 on:
    { "A3_b0", 1 },    //   a ladder
    { "A3_c0", 0 },    //   low-pass
    { "A3_s0", 2 },    //   of four poles
    { "A3_d0", 0.25 }, //   its cutoff at the bottom of the sweep
    { "A3_e0", 0.55 }, //   resonant
    { "A3_h0", 0 },    // F2 off
    { "S_g0", 1 },     // control sequencer on,
    { "S_b0", 1 },     //   synced to the host,
    { "S_d0", 11 },    //   one step a sixteenth,
    { "S_h0", 15 },    //   sixteen steps: one bar
};

/** Properties of the filter section's tree: F1's cutoff moved by LFO 1 (source 1). */
const Properties filterSlots { { "A3_d1", 1 }, { "A3_d2", 0.65 } };

/** LFO 1: a triangle synced to two bars. */
const Properties lfo { { "M_A0_g0", 1 }, { "M_A0_h0", 1 }, { "M_A0_j0", 6 } };

/** Phaser half wet; a dotted-eighth echo gated by control-sequencer track 1; a plate reverb. */
const Properties fxUnits {
    { "F_C5_h0", 0.5 }, { "F_C5_f0", 0.5 },
    { "F_B0_00", 1 }, { "F_B0_m0", 0.5 }, { "F_B0_l0", 0.45 },
    { "F_H0_h0", 0.22 }, { "F_H0_i0", 0.5 },
};

/** The control sequencer's first pattern: track 1 (0 in the text) open from step 12 for four
    steps, the fourth beat. */
constexpr const char* gateBlock = "0_12_4";

void set (juce::XmlElement& element, const Properties& properties)
{
    for (const auto& [name, value] : properties)
        element.setAttribute (name, value);
}

/** Sets properties on a rack's unit nodes: each unit's node is named by the first five
    characters of its property names ("F_B0_"), as the racks store them. */
void setUnits (juce::XmlElement& rack, const Properties& properties)
{
    for (const auto& [name, value] : properties)
    {
        const auto head = juce::String (name).substring (0, 5);
        auto* unit = rack.getChildByName (head);
        if (unit == nullptr)
            unit = rack.createNewChildElement (head);
        unit->setAttribute (name, value);
    }
}
} // namespace

namespace demostate
{
bool apply (juce::XmlElement& root)
{
    auto* filter = hostedstate::findTag (root, "filtermain");
    auto* mod = hostedstate::findTag (root, "modmain");
    auto* fx = hostedstate::findTag (root, "fxmain");
    auto* sequencer = hostedstate::findTag (root, "trigseq");
    if (filter == nullptr || mod == nullptr || fx == nullptr || sequencer == nullptr)
        return false;

    set (root, parameters);
    set (*filter, filterSlots);
    mod->setAttribute ("M_Z0_b0", rackorder::modOrderText ({ lfoMod }));
    setUnits (*mod, lfo);
    fx->setAttribute ("F_Z0_b0", rackorder::fxOrderText ({ filterSectionFx, phaserFx, simpleDelayFx, plateReverbFx }));
    setUnits (*fx, fxUnits);

    auto* pattern = sequencer->getChildByName ("gridptrn1");
    if (pattern == nullptr)
        pattern = sequencer->createNewChildElement ("gridptrn1");
    pattern->setAttribute ("G1", gateBlock);
    return true;
}

juce::StringArray describe()
{
    return { "the loop through a resonant 24 dB ladder low-pass that an LFO sweeps open and shut every two bars,",
             "then a phaser, an echo the control sequencer opens on beat four of each bar, and a plate reverb" };
}
} // namespace demostate

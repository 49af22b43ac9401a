/*
 * Routes each modulation property to the record its name addresses: the third character picks the
 * unit type, a digit the unit and a letter the field. The record's decode returns an Effect, which
 * announce turns into atomic flags; the rack later takes bipolarChanged and copies the switches
 * into channelBipolar. Macro values can also enter directly through handleMacroParams, and rack
 * properties bypass the records. Shaper shapes are loaded in a separate step.
 */
#include "model/mod/ModDataHandler.h"

#include "model/mod/ModRackOrder.h"

#include <algorithm>

using namespace qo::modfield;
namespace channels = qo::modchannels;

namespace
{
// Spreads each block's single starting polarity over its channels, so channels 16 to 23 begin
// bipolar. As bipolarChanged starts true, the first refresh replaces the switchable ones.
std::array<bool, channels::numChannels> initialChannelBipolar()
{
    std::array<bool, channels::numChannels> bipolar {};
    for (const auto& block : channels::table)
        for (int k = 0; k < block.channelCount; ++k)
            bipolar[(size_t) (block.firstChannel + k)] = block.initialBipolar;
    return bipolar;
}

/** Finds the record a unit digit names; digits beyond the array come only from foreign or
    damaged files and are ignored. */
template <typename Record, size_t N>
Effect decodeUnit (std::array<Record, N>& records, int unit, juce::juce_wchar letter,
                   const juce::String& name, float value)
{
    // N is the array's size, not the number of real units: digit 4 still reaches the spare record
    // of a five-element array.
    if (unit < 0 || unit >= (int) N)
        return Effect::none;
    return records[(size_t) unit].decode (letter, name, value);
}

// Copies a type's switches to its channels: the macro block starts at 40, so macros[3] sets
// channel 43. The loop stops at channelCount, so spare records reach no channel.
template <channels::ModType type, typename Record, size_t N>
void copySwitches (std::array<bool, channels::numChannels>& bipolar, const std::array<Record, N>& records) noexcept
{
    constexpr auto block = channels::table[(size_t) type];
    static_assert (block.channelCount <= (int) N, "one record per channel of the block");
    for (int k = 0; k < block.channelCount; ++k)
        bipolar[(size_t) (block.firstChannel + k)] = records[(size_t) k].bipolar;
}
} // namespace

ModDataHandler::ModDataHandler()
    : channelBipolar (initialChannelBipolar())
{
    // The spare fifth shaper is named like the fourth; no unit ever loads it.
    for (size_t k = 0; k < shapers.size(); ++k)
        shapers[k].setPrmHead (shaperHeads[juce::jmin (k, shaperHeads.size() - 1)]);
}

void ModDataHandler::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    paramChanged = true;

    const auto& name = property.toString();
    // The type is read at index 2, so shorter names must end here.
    if (name.length() < 3)
        return;

    const auto type = name[2];
    if (type != 'Z' && (type < 'A' || type > 'J'))
        return;

    // Text that is not a number reads as 0. This includes the rack order's "MOD:" text, which is
    // why readRackOrder fetches the text itself.
    const auto value = (float) tree.getProperty (property).toString().getDoubleValue();

    // Tree changes to macros share the path of the host parameters, so both are decoded and
    // announced alike.
    if (type == 'H')
    {
        handleMacroParams (name, value);
        return;
    }

    if (type == 'Z')
    {
        decodeRackProperty (property, value);
        return;
    }

    const auto unit = qo::unitDigit (name);
    const auto letter = qo::fieldLetter (name);

    switch (type)
    {
        case 'A': announce (decodeUnit (lfo, unit, letter, name, value)); break;
        case 'B': announce (decodeUnit (rnd, unit, letter, name, value)); break;
        case 'C': announce (decodeUnit (envf, unit, letter, name, value)); break;
        case 'D': announce (decodeUnit (xy, unit, letter, name, value)); break;
        case 'E': announce (decodeUnit (stepSeq, unit, letter, name, value)); break;
        case 'F': announce (decodeUnit (shapers, unit, letter, name, value)); break;
        case 'G': announce (decodeUnit (twodLfo, unit, letter, name, value)); break;
        case 'I': announce (decodeUnit (gateSeq, unit, letter, name, value)); break;
        case 'J': announce (decodeUnit (math, unit, letter, name, value)); break;
        default: break;
    }
}

void ModDataHandler::handleMacroParams (const juce::String& id, float value) noexcept
{
    const auto macro = qo::unitDigit (id);
    if (macro >= (int) macros.size())
        return;

    announce (macros[(size_t) macro].decode (qo::fieldLetter (id), id, value));
}

void ModDataHandler::announce (Effect effect) noexcept
{
    switch (effect)
    {
        // Two separate flags, because the audio thread lowers bipolarChanged by itself and must
        // not hide the change from the editor.
        case Effect::bipolarSwitch:
            bipolarChangedForGui = true;
            bipolarChanged = true;
            break;
        case Effect::macroMode:
            bipolarChanged = true;
            break;
        case Effect::macroCount:
            rackChangedForGui = true;
            break;
        case Effect::none:
            break;
    }
}

void ModDataHandler::decodeRackProperty (const juce::Identifier& property, float value)
{
    switch (qo::fieldLetter (property.toString()))
    {
        case 'a': rackPower = toBool (value); break;
        case 'b': readRackOrder (property); break;
        default: break;
    }
}

void ModDataHandler::readRackOrder (const juce::Identifier& property)
{
    // The order is read from the live tree, whichever tree delivered the change: during a
    // state load the live tree already holds the loaded text.
    rackOrderText = boundTree.getProperty (property).toString();

    std::vector<int> order;
    // Only the ModIds are kept: "MOD:10 181" gives 0 and 17, and the minimised mark of the second
    // is dropped.
    for (const auto& entry : parseModRackOrder (rackOrderText))
        order.push_back (entry.modId);
    rackOrder = std::move (order);

    // Raised after the new order is in place, so a consumer that sees a flag does not rebuild from
    // the old one.
    rackChanged = true;
    rackChangedForGui = true;
}

bool ModDataHandler::refreshChannelBipolarIfChanged() noexcept
{
    // Lowered before the copy, so a switch written during the copy raises it again.
    if (! bipolarChanged.exchange (false))
        return false;

    // The five blocks not copied here keep their polarity from initialChannelBipolar.
    copySwitches<channels::lfo> (channelBipolar, lfo);
    copySwitches<channels::rnd> (channelBipolar, rnd);
    copySwitches<channels::stepSeq> (channelBipolar, stepSeq);
    copySwitches<channels::shaper> (channelBipolar, shapers);
    copySwitches<channels::macro> (channelBipolar, macros);
    return true;
}

void ModDataHandler::loadStatesFromVt (juce::ValueTree tree)
{
    replayTree (tree);
}

void ModDataHandler::loadShaperPointsFromVt (const juce::ValueTree& loadedModTree)
{
    // Runs over the four heads rather than the five shapers, so the spare is left out.
    for (size_t k = 0; k < shaperHeads.size(); ++k)
    {
        const auto unitTree = loadedModTree.getChildWithName (shaperHeads[k]);
        if (unitTree.isValid())
            shapers[k].loadPointStatesFromEditorVt (unitTree.getChildWithName ("editorvt"));
    }
}

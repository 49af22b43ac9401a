#pragma once

#include <array>

/** The 56 channels of the modulation signal block, one block of channels per modulator type in
    ModId order. The XY pads and the 2D LFOs own two channels per unit (X on the even one, Y on
    the odd one); the two macro units own eight, one per macro. */
namespace qo::modchannels
{
constexpr int numChannels = 56;

enum ModType
{
    lfo, rnd, envf, xy, stepSeq, shaper, twodLfo, macro, gateSeq, math, numModTypes
};

struct ChannelBlock
{
    int firstChannel;
    int channelCount;
    const char* sourceName;   ///< stem of the display names: "LFO" gives LFO1, LFO2, ...
    bool xyOutputs;           ///< channels alternate X and Y outputs of one unit
    bool initialBipolar;      ///< bipolar state before any unit switch is read
};

constexpr std::array<ChannelBlock, numModTypes> table {{
    { .firstChannel = 0,  .channelCount = 8, .sourceName = "LFO",     .xyOutputs = false, .initialBipolar = false },
    { .firstChannel = 8,  .channelCount = 4, .sourceName = "RND",     .xyOutputs = false, .initialBipolar = false },
    { .firstChannel = 12, .channelCount = 4, .sourceName = "ENV",     .xyOutputs = false, .initialBipolar = false },
    { .firstChannel = 16, .channelCount = 8, .sourceName = "XY",      .xyOutputs = true,  .initialBipolar = true },
    { .firstChannel = 24, .channelCount = 4, .sourceName = "STPSQ",   .xyOutputs = false, .initialBipolar = false },
    { .firstChannel = 28, .channelCount = 4, .sourceName = "SHAPER",  .xyOutputs = false, .initialBipolar = false },
    { .firstChannel = 32, .channelCount = 8, .sourceName = "TDLFO",   .xyOutputs = true,  .initialBipolar = true },
    { .firstChannel = 40, .channelCount = 8, .sourceName = "MACRO",   .xyOutputs = false, .initialBipolar = false },
    { .firstChannel = 48, .channelCount = 4, .sourceName = "GATESEQ", .xyOutputs = false, .initialBipolar = false },
    { .firstChannel = 52, .channelCount = 4, .sourceName = "MATH",    .xyOutputs = false, .initialBipolar = true },
}};

constexpr bool blocksTileTheChannels() noexcept
{
    int next = 0;
    for (const auto& block : table)
    {
        if (block.firstChannel != next)
            return false;
        next += block.channelCount;
    }
    return next == numChannels;
}

static_assert (blocksTileTheChannels());
} // namespace qo::modchannels

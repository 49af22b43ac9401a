#include "model/ctrlseq/CtrlSeqGateText.h"

#include "model/ctrlseq/CtrlSeqTypes.h"

#include <cstdlib>
#include <limits>

namespace
{
int parseInteger (const juce::String& token)
{
    // strtol reads like atoi (leading blanks, a sign, digits up to the first other character,
    // 0 when there are none) but saturates where atoi would overflow.
    const auto value = std::strtol (token.toRawUTF8(), nullptr, 10);
    return (int) juce::jlimit<long> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}
} // namespace

std::optional<CtrlSeqGateText> CtrlSeqGateText::parse (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, "_", "\"");

    if (tokens.size() != 3)
        return std::nullopt;

    const auto track = parseInteger (tokens[0]);
    if (track < 0 || track >= ctrlseq::numTracks)
        return std::nullopt;

    const auto start = parseInteger (tokens[1]);
    const auto length = parseInteger (tokens[2]);
    const auto end = juce::jlimit<juce::int64> (start, std::numeric_limits<int>::max(), (juce::int64) start + length);

    return CtrlSeqGateText { track, { start, (int) end } };
}

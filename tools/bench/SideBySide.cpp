/*
 * Calls the timed turns strictly one after another and reduces their costs to medians, which a
 * single disturbed turn hardly moves. Turns without a positive cost are dropped, and if none is
 * left the figures stay 0.
 */
#include "SideBySide.h"

#include <algorithm>

namespace sidebyside
{
double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    // For 1, 2, 3, 4 the middle index is 2, giving (2 + 3) / 2 = 2.5.
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

Result run (int rounds, const std::function<double()>& oursTurn, const std::function<double()>& peerTurn)
{
    std::vector<double> ours, peer, ratios;
    for (int round = 0; round < rounds; ++round)
    {
        const auto oursNs = oursTurn();
        const auto peerNs = peerTurn();
        // Tested after both turns have run, so the two sides stay in step, and a round counts for
        // both or for neither.
        if (oursNs <= 0.0 || peerNs <= 0.0)
            continue;
        ours.push_back (oursNs);
        peer.push_back (peerNs);
        ratios.push_back (oursNs / peerNs);
    }

    Result result;
    if (ratios.empty())
        return result;
    result.rounds = (int) ratios.size();
    result.oursNs = median (ours);
    result.peerNs = median (peer);
    // Not the ratio of the two medians: ours 10, 30, 40 against 10, 10, 40 gives ratios 1, 3, 1
    // and so 1, while the medians 30 and 10 would give 3.
    result.ratio = median (ratios);
    const auto [lowest, highest] = std::minmax_element (ratios.begin(), ratios.end());
    result.lowest = *lowest;
    result.highest = *highest;
    return result;
}

double medianOf (int rounds, const std::function<double()>& turn)
{
    std::vector<double> costs;
    for (int round = 0; round < rounds; ++round)
        if (const auto ns = turn(); ns > 0.0)
            costs.push_back (ns);
    return median (costs);
}
} // namespace sidebyside

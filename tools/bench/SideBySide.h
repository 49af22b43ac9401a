#pragma once

#include <functional>
#include <vector>

/** Two subjects timed in turns in one program: ours, the peer, ours, the peer, … so that a change
    of the machine's load falls on both alike, and each round's ratio sets them against each other
    under the same conditions. */
namespace sidebyside
{
/** A turn runs one slice of the input: short turns taken often let both sides of a round meet
    the same load, and the rounds walk through the slices, each side seeing all of the input. */
constexpr int slicesPerInput = 4;

/** Rounds the benchmark runs for every pairing: the input nine times over. */
constexpr int defaultRounds = 9 * slicesPerInput;

struct Result
{
    int rounds = 0;
    double oursNs = 0.0;   ///< median of our turns, per stereo sample
    double peerNs = 0.0;   ///< median of the peer's turns, per stereo sample
    double ratio = 0.0;    ///< median of the rounds' ours / peer
    double lowest = 0.0;   ///< lowest round's ours / peer
    double highest = 0.0;  ///< highest round's ours / peer
};

/** The middle value, or the mean of the two middle values; 0 for none. */
double median (std::vector<double> values);

/** Runs `rounds` rounds, each our turn first and then the peer's; a turn returns its cost per
    stereo sample. A round in which either turn returns no positive cost is left out. */
Result run (int rounds, const std::function<double()>& oursTurn, const std::function<double()>& peerTurn);

/** The median of `rounds` turns of one subject alone (a cost per stereo sample). */
double medianOf (int rounds, const std::function<double()>& turn);
} // namespace sidebyside

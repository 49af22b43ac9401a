/*
 * Flattens a snapshot of both filters into one coefficient vector, F1 before F2, with a trailing
 * marker when just one is on.
 */
#include "engine/filter/Filter_DualDisplay.h"

std::vector<float> Filter_DualDisplay::filterCoefs (const DualDisplayFilter& filter)
{
    SvfDisplayCoefs coefs;
    if (filter.type == 0)
        coefs = Filter_SvfDisplay::morphedCoefs (filter.values);
    else if (filter.type == 1 && filter.ladderMode >= 0 && filter.ladderMode <= 2)
        coefs = Filter_SvfDisplay::shapeCoefs (filter.ladderMode, filter.values);
    else
        return {};
    // Copies the fixed-size set into a vector, so the unknown types above can return an empty one.
    return { coefs.begin(), coefs.end() };
}

std::vector<float> Filter_DualDisplay::compute (const DualDisplaySnapshot& snapshot) const
{
    const auto& f1 = snapshot.filters[0];
    const auto& f2 = snapshot.filters[1];

    std::vector<float> drawn;
    if (f1.on)
    {
        const auto coefs = filterCoefs (f1);
        drawn.insert (drawn.end(), coefs.begin(), coefs.end());
    }
    // Two active filters give 12 values without a marker, one gives 7.
    if (f2.on)
    {
        const auto coefs = filterCoefs (f2);
        drawn.insert (drawn.end(), coefs.begin(), coefs.end());
    }

    // A single filter is marked by which one it is.
    if (f1.on != f2.on)
        drawn.push_back (f1.on ? 0.0f : 1.0f);
    return drawn;
}

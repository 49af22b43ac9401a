#pragma once

#include "engine/fx/FxRackTestSupport.h"

#include <vector>

namespace timefxtest
{
/** Runs `length` samples of input(i) on both channels (i counted from the first sample of this
    call) through the unit in blocks of blockSize; returns the left output. */
template <typename Input>
std::vector<float> run (fxracktest::UnitHarness& h, int length, int blockSize, Input input)
{
    fxracktest::StereoSignal s (length);
    for (int i = 0; i < length; ++i)
        s.left[(size_t) i] = s.right[(size_t) i] = input (i);
    h.run (s, blockSize);
    return s.left;
}
} // namespace timefxtest

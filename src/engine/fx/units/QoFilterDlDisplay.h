#pragma once

#include "engine/filter/QoEngineDisplay.h"

#include <array>

/** What the filter delay posts for its panel: its band-pass frequency and width positions. */
struct FilterDlDisplaySnapshot
{
    float frequency = 0.0f;
    float width = 0.0f;
};

/** The filter delay panel's response: the band-pass drawn at a fixed 44100 Hz as b0, b1, b2,
    a0, a1, a2 (a0 = 1), over a wider range than the sound's: 50 · 360^f Hz and
    Q = 0.05 + 2.45 (8^(1 − w) − 1) / 7 (2.5 down to 0.05). */
class QoFilterDlDisplay : public QoEngineDisplay<FilterDlDisplaySnapshot, std::array<float, 6>>
{
public:
    static constexpr double displayRate = 44100.0;

protected:
    /** [message thread] */
    std::array<float, 6> compute (const FilterDlDisplaySnapshot& snapshot) const override;
};

#pragma once

#include "dsp/QoOversampledStage.h"

#include <array>

/** Four clipping curves at twice the host rate. The owner writes `mode` before each process():
    0 "Hard": clip to ±1 through a first-order antiderivative (anti-aliased) form;
    1 "Soft": x / √(1 + x²);
    2 "Cubic": c − c³/3 of c = x held to ±1 (saturates at ±2/3);
    3 "Sine": 0.9 · sin (1.570796 x), the argument held to ±3.236068 (peak 0.9 at x = ±1, folding
      back beyond and settling at ∓0.0849 from |x| ≈ 2.06).
    Any other mode only resamples. */
class QoClip : public QoOversampledStage
{
public:
    int mode = 0;

    /** The single-sample curves of modes 1 to 3; other modes return x. [any thread] */
    static float curve (int curveMode, float x) noexcept;

protected:
    void resetStage() noexcept override { previousInput.fill (0.0f); }
    void shape (juce::dsp::AudioBlock<float> oversampled) noexcept override;

private:
    void hardClip (float* samples, size_t n, float& previous) const noexcept;
    /** curve (mode, x) on each of n samples in place. */
    void curves (float* samples, size_t n) const noexcept;

    std::array<float, maxChannels> previousInput {};
};

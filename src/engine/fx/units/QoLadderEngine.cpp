/*
 * Filters the block with a saturating ladder on an oversampled copy and keeps a response display
 * in step with the controls. In process(), readControls() sets targets once per block, runLadder()
 * moves cutoff and resonance once per sub-block, and postDisplay() posts changed positions. On the
 * message thread, syncOwnParts() follows the stored settings and hands the response to the record.
 * The mode check is shared, so an unknown mode leaves both sound and display on the last valid
 * one.
 */
#include "engine/fx/units/QoLadderEngine.h"

#include "dsp/QoOversampler2x.h"
#include "dsp/filters/QoCutoffGlide.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace ladderunit
{
constexpr float minControl = 0.00001f;
constexpr float maxControl = 0.999999f;
constexpr float minResonance = 0.0000001f;
constexpr float maxResonance = 0.9999999f;
constexpr float minSmooth = 0.0000001f;
constexpr float maxSmooth = 0.9999999f;
constexpr int cutoffCurve = 1;
constexpr int resonanceCurve = 0;
constexpr int driveCurve = 0;

/** 20 · 1100^v Hz: 20 Hz to 22 kHz. */
float cutoffHz (float position) noexcept { return std::exp (7.003065f * position + 2.9957323f); }
} // namespace ladderunit

LadderDisplayCoefs QoLadderDisplay::compute (const LadderDisplaySnapshot& snapshot) const
{
    const auto f = (double) ladderunit::cutoffHz (snapshot.cutoff);
    // Uses the same curve table as the resonance the ladder gets in readControls(); change both
    // together to keep the drawing in line with the sound.
    const auto q = (double) (0.707f + 7.293f * curves->table4.processSample (snapshot.resonance));

    if (snapshot.mode == 1)
    {
        // The cookbook band-pass with constant skirt gain, left unnormalised.
        const auto w = juce::MathConstants<double>::twoPi * f / displayRate;
        // b0 equals q times alpha, so the peak rises with q. Here a0 is 1 + alpha rather than 1,
        // which is why the result carries a0 at all.
        const auto alpha = std::sin (w) / (2.0 * q);
        return { (float) (std::sin (w) / 2.0), 0.0f, (float) (-std::sin (w) / 2.0), (float) (1.0 + alpha),
                 (float) (-2.0 * std::cos (w)), (float) (1.0 - alpha) };
    }

    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    const auto design = snapshot.mode == 2 ? Coefficients::makeHighPass (displayRate, (float) f, (float) q)
                                           : Coefficients::makeLowPass (displayRate, (float) f, (float) q);
    // The designs come normalised: a0 is 1.
    const auto* c = design->getRawCoefficients();
    // JUCE leaves a0 out of its raw coefficients, so c[3] and c[4] are a1 and a2.
    return { c[0], c[1], c[2], 1.0f, c[3], c[4] };
}

QoLadderEngine::QoLadderEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      cutoffTable (ladderunit::cutoffHz, 0.0f, 1.0f, 512)
{
}

QoLadderEngine::~QoLadderEngine() = default;

int QoLadderEngine::ladderModeFor (int mode) noexcept
{
    using Ladder = QoLadderFilter<float>;
    switch (mode)
    {
        case 0: return Ladder::LPF24;
        case 1: return Ladder::BPF24;
        case 2: return Ladder::HPF24;
        // The callers test for a negative value and then keep the mode they have.
        default: return -1;
    }
}

void QoLadderEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();

    copyDelay.prepare (spec);
    oversampler = QoOversampler2x::make (spec);
    // The rate runLadder()'s samples arrive at; readControls() needs it for the glide coefficient.
    workingRate = (float) spec.sampleRate * (float) QoOversampler2x::rateFactor (spec.sampleRate);
    // The copy takes the exact, fractional latency; the host is told the whole samples.
    copyDelay.setDelay (oversampler->getLatencyInSamples());
    ladder.prepare (spec);

    // Runs last because it uses the stored sample rate and resets the new oversampler along with
    // the ladder.
    reset();
    prepared = true;
}

void QoLadderEngine::reset()
{
    QoFxEngineBase::reset();
    ladder.reset();

    const auto rate = spec.sampleRate;
    // The lengths count calls, not samples: at 44100 Hz resonance takes 22 steps, one per
    // sub-block, and drive takes 8, one per block.
    resonanceSmoother.reset ((int) std::floor (rate * 0.0005));
    driveSmoother.reset ((int) std::floor (rate * 0.0002));
    driveSmoother.setCurrentAndTargetValue (1.0f);
    // The oversampler is null until prepare() has run, and reset() may come earlier.
    if (oversampler != nullptr)
        oversampler->reset();

    // Makes the next processed block post to the display even if its positions equal the last ones
    // shown.
    refreshRequested = true;
}

int QoLadderEngine::getNumLatency() const
{
    return QoOversampler2x::latency (oversampler.get());
}

void QoLadderEngine::readControls (int n) noexcept
{
    const auto& record = fxData.ladder;
    const auto read = [this, n] (const MyParam<float>& control, int curve)
    { return juce::jlimit (ladderunit::minControl, ladderunit::maxControl, control.value + getModAmount (control, n, curve)); };

    // The target is the raw position; runLadder() glides towards it, while the display gets the
    // target at once.
    glideTarget = read (record.cutoff, ladderunit::cutoffCurve);
    current.cutoff = glideTarget;

    current.resonance = read (record.resonance, ladderunit::resonanceCurve);
    resonanceSmoother.setTargetValue (juce::jlimit (ladderunit::minResonance, ladderunit::maxResonance,
                                                    curves->table4.processSample (current.resonance)));

    // Drive runs from 1 to 5: a control at 0.5 aims for 3.
    driveSmoother.setTargetValue (1.0f + 4.0f * read (record.drive, ladderunit::driveCurve));
    ladder.setDrive (driveSmoother.getNextValue());

    // A mode outside the three leaves the ladder (and the display) as they are.
    if (const auto mode = ladderModeFor (record.filterMode); mode >= 0)
    {
        ladder.setMode (mode);
        current.mode = record.filterMode;
    }
    current.modeB = (float) record.modeB;

    glideCoef = QoCutoffGlide::coefficient (juce::jlimit (ladderunit::minSmooth, ladderunit::maxSmooth, record.smooth), workingRate);
}

void QoLadderEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed || oversampler == nullptr)
        return;

    auto& block = context.getOutputBlock();
    const auto n = (int) block.getNumSamples();
    if (n < 1)
        return;

    const auto& record = fxData.ladder;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);
    // The returned flag, not gated, decides whether endGate() runs below.
    const auto addCopy = delayGateCopy (copyDelay, block, gated, record.power);

    readControls (n);

    // At most two channels are filtered, and no more than the oversampler was built for; further
    // channels do not reach the ladder.
    const auto channels = std::min ({ block.getNumChannels(), (size_t) 2, oversampler->numChannels });
    auto io = block.getSubsetChannelBlock (0, channels);
    auto up = oversampler->processSamplesUp (io).getSubsetChannelBlock (0, channels);
    const auto upLength = up.getNumSamples();
    // An upsampled length of 600 gives nine sub-blocks of 64 and a last one of 24. Smaller steps
    // make the glide smoother but recompute the coefficients more often.
    for (size_t start = 0; start < upLength; start += (size_t) subBlockLength)
        runLadder (up.getSubBlock (start, std::min ((size_t) subBlockLength, upLength - start)));
    // Writes the filtered signal back into the block, which has to happen before endGate() works
    // on that block.
    oversampler->processSamplesDown (io);

    if (addCopy)
        endGate (block);

    postDisplay();
}

void QoLadderEngine::runLadder (juce::dsp::AudioBlock<float> sub) noexcept
{
    // Covers a fixed share of the remaining distance per sub-block: from 0.2 towards 1 with a
    // coefficient of 0.25 it reaches 0.4, then 0.55. A short last sub-block takes a full step too.
    glide = juce::jlimit (ladderunit::minControl, 1.0f, glide + glideCoef * (glideTarget - glide));
    ladder.cutoff = mapCutoff (glide);
    ladder.spread = 0.0f;
    // Needs the cutoff and spread assigned above, so keep it after them and before process().
    ladder.updateCutoffFreq();
    ladder.setResonance (resonanceSmoother.getNextValue());
    ladder.process (juce::dsp::ProcessContextReplacing<float> (sub));
}

void QoLadderEngine::postDisplay() noexcept
{
    // Skips the post when nothing moved, so steady controls cause no new display work.
    if (current.sameAs (shown) && ! refreshRequested)
        return;
    refreshRequested = false;
    shown = current;
    display.post (current);
}

bool QoLadderEngine::syncOwnParts()
{
    // The display follows the controls without waiting for an audio block (see the biquad); a
    // mode outside the three leaves it as it is, as it leaves the ladder.
    const auto& record = fxData.ladder;
    // These are the stored values without modulation, unlike the positions postDisplay() sends.
    if (ladderModeFor (record.filterMode) >= 0)
    {
        const LadderDisplaySnapshot settings { juce::jlimit (ladderunit::minControl, ladderunit::maxControl, record.cutoff.value),
                                               juce::jlimit (ladderunit::minControl, ladderunit::maxControl, record.resonance.value),
                                               (float) record.modeB, record.filterMode };
        // Follows on a change only, so unchanged settings do not keep replacing what the audio
        // thread posted. The empty optional makes the first call with a valid mode follow.
        if (! followedSettings.has_value() || ! followedSettings->sameAs (settings))
        {
            followedSettings = settings;
            display.follow (settings);
        }
    }
    display.handOver (fxData.ladder);
    // The result is the same whether or not a response was handed over.
    return false;
}

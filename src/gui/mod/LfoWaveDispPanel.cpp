/*
 * Draws one LFO cycle from the owner's control settings and moves a dot along it at the engine's
 * phase. updatePath computes 128 values, keeps them in drawn and builds the curve from them;
 * moveMarker takes the dot's height from the same values, so that both agree. Both place their
 * points in the plot rectangle that resized sets.
 */
#include "gui/mod/LfoWaveDispPanel.h"

#include "gui/base/QoPollTimers.h"
#include "gui/mod/Mod_LfoPanel.h"

#include <cmath>

LfoWaveDispPanel::LfoWaveDispPanel (Mod_LfoPanel& o, ModDataHandler& d, int index, juce::Colour colour)
    : lfoColour (colour),
      owner (o),
      data (d),
      lfoIndex (juce::jlimit (0, (int) d.lfo.size() - 1, index))
{
    // The divisor is tanh (1.5), so an input of 1 stays 1 while 0.5 rises to about 0.70.
    saturation.initialise ([] (float x) { return std::tanh (1.5f * x) / 0.90514827f; }, -1.0f, 1.0f, 128);

    addAndMakeVisible (backLayer);
    addAndMakeVisible (waveDrawable);
    addAndMakeVisible (marker);
    bgDrawable.setFill (theme->colour[QoVorbel4_ColorTheme::controlBg]);
    centreDrawable.setFill (juce::Colour (0xff707070));
    marker.setFill (juce::Colour (0xffc0c0c0));
    waveDrawable.setFill (theme->colour[QoVorbel4_ColorTheme::controlBg]);
    startTimer (watchTimer, watchMs);
}

LfoWaveDispPanel::~LfoWaveDispPanel()
{
    for (int id : { markerTimer, watchTimer, redrawTimer })
        stopTimer (id);
    // A DrawableComposite deletes the children it still holds when it is destroyed. These are
    // members of the panel, so they are detached instead.
    backLayer.removeAllChildren();
}

void LfoWaveDispPanel::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto w1 = W - juce::jmin (W, 2.0f);
    const auto fw = juce::jmax (w1 - 2.0f, 0.0f), fh = juce::jmax (H - 2.0f, 0.0f);

    bgPath.clear();
    bgPath.addRoundedRectangle (1.0f, 1.0f, fw, fh, 2.0f);
    centrePath.clear();
    centrePath.addRectangle (1.0f, 1.0f + fh / 2.0f - 0.5f, fw, 1.0f);

    const auto mx = juce::jmax (0.02f * w1, 1.0f), my = juce::jmax (0.12f * H, 1.0f);
    // A 102 x 50 panel gives w1 = 100 and margins of 2 and 6, so the plot is 96 x 38 and the
    // marker radius 3.8. It must be set before updatePath runs.
    plot = { mx, my, juce::jmax (w1 - 2.0f * mx, 0.0f), juce::jmax (H - 2.0f * my, 0.0f) };
    markerRadius = juce::jlimit (1.0f, 20.0f, 0.1f * plot.getHeight());

    waveDrawable.setStrokeThickness (1.5f);
    updateBgPath();
    updatePath();
}

void LfoWaveDispPanel::updateBgPath()
{
    backLayer.removeAllChildren();
    if (! bgPath.isEmpty())
    {
        bgDrawable.setPath (bgPath);
        centreDrawable.setPath (data.lfo[(size_t) lfoIndex].bipolar ? centrePath : juce::Path());
    }
    backLayer.addAndMakeVisible (bgDrawable);
    backLayer.addAndMakeVisible (centreDrawable);
}

float LfoWaveDispPanel::cycleValue (const LfoSharedTable& tables, const juce::dsp::LookupTableTransform<float>& sat,
                                    const Settings& s, float t)
{
    // The phase shift wraps at the end of the cycle: t = 0.9 with phase 0.25 reads the table at
    // 0.15.
    auto v = tables.lookup (s.waveform, std::fmod (t + s.phase, 1.0f));
    // The order of the shapers matters: 0.25 inverted is 0.75 and then squares to 0.5625, whereas
    // squaring first would give 0.9375.
    if (s.invert)
        v = 1.0f - v;
    if (s.square)
        v = v * v;
    if (s.saturate)
        v = sat (v);
    // An offset of 0.5 adds nothing. With v = 0.2, offset 0.75 and level 0.5 the result is 0.35;
    // bipolar adds 0.25 to make 0.6, so a reduced level shrinks the cycle towards the middle, not
    // the bottom.
    auto out = (v + 2.0f * (s.offset - 0.5f)) * s.level;
    if (s.bipolar)
        out += (1.0f - s.level) * 0.5f;
    return out < 0.0f ? 0.0f : juce::jmin (out, 1.0f);
}

void LfoWaveDispPanel::updatePath()
{
    juce::Path wave;
    if (plot.getWidth() > 0.0f && isEnabled())
    {
        const auto s = owner.getDrawnSettings();
        auto t = 0.0f;
        for (int i = 0; i < LfoSharedTable::numPoints; ++i)
        {
            // The step is about 1/127, so point 127 lands on the end of the cycle; the limit
            // absorbs rounding in the running sum.
            const auto tc = juce::jmin (t, 1.0f);
            drawn[(size_t) i] = cycleValue (*table, saturation, s, tc);
            const juce::Point<float> p (plot.getX() + tc * plot.getWidth(),
                                        plot.getY() + (1.0f - drawn[(size_t) i]) * plot.getHeight());
            if (i == 0)
                wave.startNewSubPath (p);
            else
                wave.lineTo (p);
            t += 0.007874f;
        }
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (wave, wave);
    }
    waveDrawable.setStrokeFill (lfoColour.brighter (0.1f));
    waveDrawable.setPath (wave);
}

void LfoWaveDispPanel::moveMarker()
{
    const auto& r = data.lfo[(size_t) lfoIndex];
    const auto phase = r.dispPos.load (std::memory_order_relaxed);
    if (phase == lastPhase)
        return;
    lastPhase = phase;
    if (r.bipolar != lastBipolar)
    {
        lastBipolar = r.bipolar;
        updateBgPath();
    }
    // A negative phase means there is no position to show, so the dot is cleared.
    if (phase < 0.0f)
    {
        marker.setPath ({});
        return;
    }

    // Phase 0.5 reads value 64; phase 1 would give 128 and is held at 127, the last entry.
    const auto j = juce::jmin ((int) (phase * (float) LfoSharedTable::numPoints), LfoSharedTable::numPoints - 1);
    const auto cx = plot.getX() + phase * plot.getWidth();
    const auto cy = plot.getY() + plot.getHeight() * (1.0f - drawn[(size_t) j]);
    juce::Path outline;
    outline.startNewSubPath (cx, cy - markerRadius);
    // The circle starts at its top and runs in steps of 0.05 radians. The loop stops short of a
    // full turn, so the end point is added separately.
    for (auto a = 0.05f; a < juce::MathConstants<float>::twoPi; a += 0.05f)
        outline.lineTo (cx + markerRadius * std::sin (a), cy - markerRadius * std::cos (a));
    outline.lineTo (cx + markerRadius * std::sin (juce::MathConstants<float>::twoPi),
                    cy - markerRadius * std::cos (juce::MathConstants<float>::twoPi));
    outline.closeSubPath();
    marker.setPath (outline);
}

void LfoWaveDispPanel::handleDispTimer()
{
    const bool active = isShowing() && isEnabled();
    waveDrawable.setVisible (active);
    marker.setVisible (active);
    QoPollTimers::runWhileShowing (*this, *this, { markerTimer }, markerMs);
    // updatePath leaves the curve empty while the panel is disabled, so it has to be rebuilt on
    // becoming active.
    if (active)
        updatePath();
}

void LfoWaveDispPanel::timerCallback (int timerId)
{
    if (timerId == markerTimer)
        moveMarker();
    else if (timerId == watchTimer)
        QoPollTimers::runWhileShowing (*this, *this, { markerTimer }, markerMs);
    else if (timerId == redrawTimer)
    {
        // A MultiTimer repeats until stopped; this makes the redraw happen once per series of
        // requests.
        stopTimer (redrawTimer);
        updatePath();
    }
}

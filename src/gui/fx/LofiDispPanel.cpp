/*
 * Draws a stepped sine that follows the sample rate and level count published in the FX data.
 * Control runs through timers and two flags: poll() compares the published pair with the shown one
 * and sets rebuildPending, and build() turns that flag into a new path. Resizing and the start-up
 * timer set rebuildPending directly, while an enablement change goes through refreshRequested and
 * poll(). A slower timer stops and restarts the two fast ones as the display is hidden or shown.
 */
#include "gui/fx/LofiDispPanel.h"

#include "gui/fx/FX_UnitPanelBase.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
constexpr int wavePollMs = 60, waveRestartedPollMs = 50, waveStartUpMs = 1800, waveActivityMs = 1000;

/** 1 − (0.5 sin 2πx + 0.5): read at 1 − t it is the sine raised into 0 .. 1. */
float waveTestFunction (float x)
{
    // At t = 0.25 the argument is 0.75, where the sine is -1, so the result is 1, the crest of the
    // raised sine.
    return 1.0f - (0.5f * std::sin (6.2831855f * x) + 0.5f);
}
} // namespace

LofiDispPanel::LofiDispPanel (FX_UnitPanelBase& ownerPanel, FxDataHandler& data)
    : owner (ownerPanel), fxData (data), testWave (waveTestFunction, 0.0f, 1.0f, 128)
{
    // The grid is added first so that the wave is painted on top of it.
    addAndMakeVisible (gridPath);
    wavePath.setFill (juce::Colour (0xffb0b0b0));
    addAndMakeVisible (wavePath);
    for (auto* shape : { &gridPath, &wavePath })
        shape->setInterceptsMouseClicks (false, false);

    startTimer (pollTimer, wavePollMs);
    startTimer (buildTimer, wavePollMs);
    startTimer (startUpTimer, waveStartUpMs);
    startTimer (activityTimer, waveActivityMs);
}

LofiDispPanel::~LofiDispPanel()
{
    for (int id : { pollTimer, buildTimer, startUpTimer, activityTimer })
        stopTimer (id);
}

void LofiDispPanel::enablementChanged()
{
    // The flag carries poll() past both of its early returns, so the wave is rebuilt even for an
    // unchanged pair. It stays set while the poll timer is stopped and takes effect once polling
    // resumes.
    refreshRequested = true;
    wavePath.setVisible (isEnabled());
}

void LofiDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The thickness is 2 % of the height, held to 1 .. 4: a height of 120 gives 2.4. It is used by
    // the next createImg(), hence the rebuild request.
    lineThickness = juce::jlimit (1.0f, 4.0f, 0.02f * h);
    rebuildPending = true;

    // Vertical lines 5 % of the width apart, horizontal ones 7 % of the height (those past the
    // bottom are clipped), each drawn as the thin double edge of a one-unit strip.
    juce::Path lines;
    for (int k = 1; k <= 19; ++k)
    {
        lines.addLineSegment ({ 0.05f * (float) k * w, 0.0f, 0.05f * (float) k * w, h }, 1.0f);
        lines.addLineSegment ({ 0.0f, 0.07f * (float) k * h, w, 0.07f * (float) k * h }, 1.0f);
    }
    juce::Path grid;
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (grid, lines, {}, 1.0f);

    const auto fill = theme->colour[QoVorbel4_ColorTheme::controlBg].brighter (0.12f);
    if (gridPath.getFill().colour != fill)
        gridPath.setFill (fill);
    gridPath.setPath (grid);
}

void LofiDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case pollTimer: poll(); break;
        case buildTimer: build(); break;
        // One-shot: the timer stops itself, and the next build tick does the drawing.
        case startUpTimer: stopTimer (startUpTimer); rebuildPending = true; break;
        case activityTimer: checkActivity(); break;
        default: break;
    }
}

void LofiDispPanel::poll()
{
    auto& lofi = fxData.lofi;
    if (! lofi.dispChanged.load() && ! refreshRequested)
        return;

    // Cleared before the pair is read, so that a flag raised during the read survives until the
    // next poll; clearing it afterwards would lose that change.
    lofi.dispChanged = false;
    const std::pair<int, int> published { lofi.dispRate.load(), lofi.dispLevels.load() };
    if (published == shownRateAndSteps && ! refreshRequested)
        return;

    shownRateAndSteps = published;
    refreshRequested = false;
    rebuildPending = true;
}

void LofiDispPanel::build()
{
    if (! rebuildPending)
        return;

    // The request is dropped even while disabled; enablementChanged() raises a new one when the
    // display is enabled again. Several requests between two ticks cost one rebuild.
    rebuildPending = false;
    if (isEnabled())
        wavePath.setPath (createImg (shownRateAndSteps));
}

void LofiDispPanel::checkActivity()
{
    const bool seen = isShowing() && isEnabled() && ! owner.minimizeButton.getToggleState();
    for (int id : { pollTimer, buildTimer })
    {
        // Only a stopped timer is started, as startTimer() on a running one would reset its
        // countdown and change its interval. The activity timer is left running, or nothing would
        // notice the display coming back.
        if (seen && ! isTimerRunning (id))
            startTimer (id, waveRestartedPollMs);
        else if (! seen)
            stopTimer (id);
    }
}

std::array<float, LofiDispPanel::points> LofiDispPanel::heldValues (std::pair<int, int> rateAndSteps) const
{
    // The floor of 2 steps keeps levels at 1 or more, so the division below never meets zero.
    const float levels = (float) juce::jmax (rateAndSteps.second, 2) / 2.0f;
    const float r = (float) rateAndSteps.first * 2.2675737e-5f;
    // A rate of 22050 gives r = 0.5 and 1 + 31.75, cut to 32. The counter then samples at points
    // 1, 4, 8, 12 and so on, holding the value between. Above 44100 the step exceeds 128, the
    // counter stays negative and every point is sampled.
    const int holdStep = (int) (1.0f + 127.0f * r * r);

    std::array<float, points> held {};
    int counter = 0;
    float value = 0.0f;
    for (int i = 1; i <= points; ++i)
    {
        counter -= holdStep;
        if (counter <= 0)
        {
            counter += 128;
            const float t = (float) i * 0.0019569471f;
            // The last point has t just above 1, so the argument falls slightly below the table's
            // range; processSample() clamps it, which the unchecked variant would not. With 8
            // steps there are 4 levels, and 0.6 becomes floor (2.4) / 4 = 0.5.
            value = std::floor (levels * testWave.processSample (1.0f - t)) / levels;
        }
        held[(size_t) i - 1] = value;
    }
    return held;
}

juce::Path LofiDispPanel::createImg (std::pair<int, int> rateAndSteps) const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float W = juce::jmax (w - 2.0f, 0.0f), H = juce::jmax (h - 2.0f, 0.0f);
    // For a height of 102, H is 100, m is 10 and plotHeight is 80, so the fitted wave spans y = 11
    // to 91.
    const float m = juce::jmax (0.1f * H, 1.0f), plotHeight = juce::jmax (H - 2.0f * m, 0.0f);

    const auto held = heldValues (rateAndSteps);
    juce::Path line;
    line.startNewSubPath (1.0f, 0.5f * H + 1.0f);
    for (int i = 1; i <= points; ++i)
        line.lineTo (W * (float) i * 0.0019569471f + 1.0f, H * held[(size_t) i - 1]);

    // A flat wave (one level) has no height to stretch.
    if (w - 2.0f > 0.0f && line.getBounds().getHeight() > 0.0f)
        line.scaleToFit (1.0f, m + 1.0f, W, plotHeight, false);

    // Stroking comes after the scaling so that the stretch does not distort the line's thickness.
    // The outline is returned because wavePath paints it with its fill.
    juce::Path outline;
    juce::PathStrokeType (lineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, line, {}, 1.0f);
    return outline;
}

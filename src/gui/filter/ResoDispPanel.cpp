/*
 * Draws three numbered resonance bands whose places and sharpness follow the filter engine. The
 * poll timer copies a snapshot into shown and sets needsRedraw if something changed; the draw
 * timer then rebuilds the path once, however many changes came in between. The curves come from a
 * table computed on first use, so a redraw only picks, stretches and strokes them. A slower path,
 * the run check, decides through QoPollTimers when the other two timers run.
 */
#include "gui/filter/ResoDispPanel.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "gui/base/QoPollTimers.h"
#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterResponseCurve.h"
#include "gui/filter/FilterSectionEngine.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace
{
constexpr float lnLowHz = 3.912023f;     // ln 50
constexpr float lnRangeSpan = 5.9915147f; // ln 400.02: the scale's top is about 20001 Hz

/** A band-pass of Q 0.6 .. 8 (constant skirt gain) at 500 Hz for 44100 Hz, 64 log-spaced
    points from 20 Hz to 22 kHz. */
std::array<juce::Path, ResoDispPanel::numShapes> makeShapes()
{
    constexpr int numPoints = 64;
    std::array<double, numPoints> frequencies {};
    for (int i = 0; i < numPoints; ++i)
        frequencies[(size_t) i] = (double) std::exp ((float) i * 0.015873017f * 7.003065f + 2.9957323f);

    std::array<juce::Path, ResoDispPanel::numShapes> shapes;
    for (int k = 0; k < ResoDispPanel::numShapes; ++k)
    {
        // The cap keeps Q just under 8 for the last shape; k = 0 gives 0.6.
        const auto t = std::min ((float) k / 63.0f, 0.99995f);
        const auto q = 0.6f + 7.4f * t;
        // 0.07117769 is the sine of 2 pi * 500 / 44100, and half of it is the numerator below. The
        // numerator is the same for every shape, so the gain at the peak equals Q.
        const auto alpha = 0.07117769f / (2.0f * q);
        juce::dsp::IIR::Coefficients<float> c (0.035588846f, 0.0f, -0.035588846f, 1.0f + alpha, -1.9949274f, 1.0f - alpha);
        std::array<double, numPoints> magnitudes {};
        c.getMagnitudeForFrequencyArray (frequencies.data(), magnitudes.data(), numPoints, 44100.0);

        auto& p = shapes[(size_t) k];
        for (int i = 0; i < numPoints; ++i)
        {
            // Both axes use a nominal size of 100, with y flipped so that louder is higher;
            // updatePath later stretches the curve to its box.
            const juce::Point<float> point ((float) i / 63.0f * 100.0f,
                                            (1.0f - 0.58332f * FilterResponseCurve::levelValue (magnitudes[(size_t) i])) * 100.0f);
            if (i == 0)
                p.startNewSubPath (point);
            else
                p.lineTo (point);
        }
    }
    return shapes;
}
} // namespace

const juce::Path& ResoDispPanel::shapeOutline (int k)
{
    // Built once, on the first call, and shared by all panels, so callers must copy a path before
    // transforming it.
    static const auto shapes = makeShapes();
    return shapes[(size_t) juce::jlimit (0, numShapes - 1, k)];
}

float ResoDispPanel::positionOfHz (float hz)
{
    // Written as a negated test so that NaN gives 0 as well. 50 Hz lies at 0 and 1000 Hz at
    // (6.9078 - 3.9120) / 5.9915 = 0.5.
    if (! (hz > 0.0f))
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, (std::log (hz) - lnLowHz) / lnRangeSpan);
}

ResoDispPanel::ResoDispPanel (FilterEngineData& data)
    : engineData (data)
{
    // These are already positions 0 .. 1 on the scale, so they don't go through positionOfHz.
    shown.rangeLow = engineData.resoRangeLow;
    shown.rangeHigh = engineData.resoRangeHigh;

    frameFill.setFill (juce::Colour (0xff252525));
    frameOutline.setFill (juce::Colour (0xff101010));
    addAndMakeVisible (frameComposite);
    frameComposite.toBack();
    addAndMakeVisible (bands);
    bands.setFill (juce::Colour (0xffa8a8a8));
    for (auto* d : { (juce::Component*) &frameComposite, (juce::Component*) &bands })
        d->setInterceptsMouseClicks (false, false);

    startTimer (runCheckTimer, runCheckMs);
    // Until this runs the label paths are empty and updatePath leaves the digits out. The redraw
    // is forced because the new labels need one even if the engine's values equal those shown.
    firstValues.start (firstValuesMs, [this] {
        buildLabels();
        takeEngineValues (false);
        needsRedraw = true;
    });
}

ResoDispPanel::~ResoDispPanel()
{
    for (auto id : { pollTimer, drawTimer, runCheckTimer })
        stopTimer (id);
    // The two frame parts are members of this panel, and a juce::DrawableComposite deletes the
    // children it still holds when destroyed, so they are taken out first.
    for (int i = frameComposite.getNumChildComponents(); --i >= 0;)
        frameComposite.removeChildComponent (i);
}

void ResoDispPanel::buildLabels()
{
    for (int b = 0; b < 3; ++b)
    {
        juce::GlyphArrangement glyphs;
        const auto font = juce::Font ("Numb2", 10.0f, juce::Font::bold).withHeight (85.0f);
        glyphs.addFittedText (font, juce::String (b + 1), 0.0f, 0.0f, 100.0f, 100.0f, juce::Justification::centred, 1, 0.5f);
        // createPath appends, so a second build without this would draw the digit twice.
        labelPaths[(size_t) b].clear();
        glyphs.createPath (labelPaths[(size_t) b]);
    }
}

// Converts the range from Hz to scale positions and reports whether anything differs from what is
// drawn; an unchanged snapshot costs no redraw.
bool ResoDispPanel::show (const ResoDisplaySnapshot& snapshot)
{
    Shown next;
    next.positions = snapshot.positions;
    next.resonance = snapshot.resonance;
    next.rangeLow = positionOfHz (snapshot.lowHz);
    next.rangeHigh = positionOfHz (snapshot.highHz);
    if (next == shown)
        return false;
    shown = next;
    return true;
}

// With onlyNew, anything but a fresh snapshot is ignored; without it, the values last shown by the
// engine's display are used instead.
void ResoDispPanel::takeEngineValues (bool onlyNew)
{
    auto* section = FilterSectionEngine::find (*this);
    if (section == nullptr)
        return;

    auto& display = section->getResoDisplay();
    ResoDisplaySnapshot snapshot;
    const auto fresh = display.takeShown (snapshot);
    if (! fresh && onlyNew)
        return;
    // The engine's range starts at 50 Hz at the lowest; a snapshot still at its default 20 Hz
    // means nothing was posted yet, and the display keeps its own start values.
    if (! fresh && display.getShown().lowHz < 49.0f)
        return;
    if (show (fresh ? snapshot : display.getShown()))
        needsRedraw = true;
}

void ResoDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case runCheckTimer: QoPollTimers::runWhileShowing (*this, *this, { pollTimer, drawTimer }, pollMs); break;
        case pollTimer: takeEngineValues (true); break;
        case drawTimer:
            if (needsRedraw)
            {
                needsRedraw = false;
                updatePath();
            }
            break;
        default: break;
    }
}

void ResoDispPanel::updatePath()
{
    juce::Path total;
    // Resonance 0.5 picks shape 32, a Q of about 4.36; 1.0 gives 64, which shapeOutline limits to
    // 63.
    const auto& shape = shapeOutline ((int) (shown.resonance * 64.0f));
    const auto lo = shown.rangeLow, hi = shown.rangeHigh;

    for (size_t b = 0; b < 3; ++b)
    {
        auto box = bandBox;
        // The band's position is a share of the range, not of the whole scale. With a range of 50
        // to 1000 Hz, lo is 0 and hi 0.5, so position 0.5 lands at a quarter of the plot's width.
        box.setCentre (plotArea.getWidth() * (lo + (hi - lo) * shown.positions[b]), box.getCentreY());

        auto outline = shape;
        // Fitting an empty rectangle would divide by zero, so nothing is scaled before the panel
        // has a size. The fit stretches each curve to the full box: resonance changes its form,
        // not its height.
        if (! box.isEmpty() && ! outline.getBounds().isEmpty())
            outline.applyTransform (juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                                        .getTransformToFit (outline.getBounds(), box));
        auto band = FilterPanelStyle::strokeOutline (outline, 1.5f);

        // The label area starts at the band's left edge and is as wide as the band, so the digit
        // stays centred above it.
        const juce::Rectangle<float> labelArea (box.getX(), labelBox.getY(), labelBox.getWidth(), labelBox.getHeight());
        auto label = labelPaths[b];
        if (! labelArea.isEmpty() && ! label.getBounds().isEmpty())
        {
            label.applyTransform (label.getTransformToScaleToFit (labelArea, true));
            band.addPath (label);
        }
        total.addPath (band);
    }
    bands.setPath (total);
}

void ResoDispPanel::enablementChanged()
{
    bands.setVisible (isEnabled());
    // Checked here at once rather than at the next run check.
    QoPollTimers::runWhileShowing (*this, *this, { pollTimer, drawTimer }, pollMs);
}

void ResoDispPanel::resized()
{
    const auto W = (float) juce::jmax (0, getWidth() - 2);
    const auto H = (float) juce::jmax (0, getHeight() - 2);
    framePath.clear();
    framePath.addRoundedRectangle (1.0f, 1.0f, W, H, 2.0f);
    plotArea = { 2.5f, 2.5f, juce::jmax (0.0f, W - 3.0f), juce::jmax (0.0f, H - 3.0f) };
    // Only the size and the vertical place matter, as updatePath sets the centre x for each band.
    // With H = 100 the box runs from 33 to 104.4, so the foot of the curve lies below the frame's
    // bottom edge at 101.
    bandBox = { 0.5f * W + 1.0f - 0.75f * H, 0.32f * H + 1.0f, 1.5f * H, 0.714f * H };
    labelBox = { bandBox.getX(), 0.064f * H + 1.0f, 1.5f * H, 0.1728f * H };
    // Rebuilt directly, because needsRedraw is only looked at while the draw timer runs.
    updatePath();

    for (int i = frameComposite.getNumChildComponents(); --i >= 0;)
        frameComposite.removeChildComponent (i);
    if (! framePath.isEmpty())
    {
        frameFill.setPath (framePath);
        frameOutline.setPath (FilterPanelStyle::strokeOutline (framePath, 0.5f));
        frameComposite.addAndMakeVisible (frameFill);
        frameComposite.addAndMakeVisible (frameOutline);
    }
}

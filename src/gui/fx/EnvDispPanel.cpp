#include "gui/fx/EnvDispPanel.h"

EnvDispPanel::EnvDispPanel()
{
    addAndMakeVisible (curve);
    curve.setFill (juce::Colour (curveColour));
    setInterceptsMouseClicks (false, false);
}

void EnvDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto mx = juce::jmax (0.05f * w, 2.0f), my = juce::jmax (0.07f * h, 2.0f);
    const auto iw = juce::jmax (w - 2.0f * mx, 0.0f), ih = juce::jmax (h - 2.0f * my, 0.0f);
    // A strip at the top keeps the peak line clear of the edge.
    const auto strip = juce::jmin (ih, juce::jmax (0.09f * ih, 2.0f));

    area = { mx, my + strip, iw, ih - strip };
    peakY = area.getY();
    baseY = area.getBottom();
    createPath();
}

float EnvDispPanel::bend() const noexcept
{
    return (1.0f - shape) * 0.949999f + 0.000001f;
}

EnvDispPanel::Points EnvDispPanel::controlPoints() const noexcept
{
    const auto k = bend();
    const auto x0 = area.getX();
    const auto xA = x0 + 0.3f * attack * area.getWidth();
    const auto xH = xA + 0.35f * hold * area.getWidth();
    const auto xD = xH + 0.35f * decay * area.getWidth();

    // The rise's second control sits at half of peakY itself, the fall's just below the base line.
    return { { x0, baseY },
             { x0, baseY },
             { x0 + k * (xA - x0), 0.5f * peakY },
             { xA, peakY },
             { xH, peakY },
             { xH, peakY },
             { xH + k * (xD - xH), baseY + 0.03f * area.getHeight() },
             { xD, baseY } };
}

void EnvDispPanel::createPath()
{
    const auto p = controlPoints();
    juce::Path outline;
    outline.startNewSubPath (p.start);
    outline.cubicTo (p.riseControl1, p.riseControl2, p.peak);
    outline.lineTo (p.holdEnd);
    outline.cubicTo (p.fallControl1, p.fallControl2, p.end);

    juce::Path stroke;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroke, outline, {}, 1.0f);
    curve.setPath (stroke);
    curve.repaint();
}

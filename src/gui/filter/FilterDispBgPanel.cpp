/*
 * Paints a plain fill and lays a grid of six filled paths over it through one composite child.
 * Both layers are buffered as images, so repainting the displays in front does not stroke the grid
 * again. rebuildGrid() computes the shapes from the current size, and the panel does not call it
 * by itself: after a resize the old grid stays until the owner calls it.
 */
#include "gui/filter/FilterDispBgPanel.h"

#include "gui/filter/FilterPanelStyle.h"

namespace
{
/** Positions along the width: 25 Hz, 40 .. 90 Hz, 200 .. 900 Hz and 2 .. 9 kHz. */
constexpr std::array<float, 23> minorFractions { 0.0001066289f, 0.070363283f, 0.10376953f, 0.13106641f,
                                                 0.15414453f,   0.17413633f,  0.19176953f, 0.3113125f,
                                                 0.37201408f,   0.4150832f,   0.44848984f, 0.47578517f,
                                                 0.49886289f,   0.5188539f,   0.5364871f,  0.65603137f,
                                                 0.71673334f,   0.75980216f,  0.7932089f,  0.82050413f,
                                                 0.84358197f,   0.86357296f,  0.88120615f };
/** 100 Hz, 1 kHz and 10 kHz. */
constexpr std::array<float, 3> majorFractions { 0.20755371f, 0.55226839f, 0.89698088f };

// Turns width fractions into separate vertical lines. The axis is logarithmic, each decade taking
// about 0.345 of the width: with w = 400, 1 kHz at 0.55226839 lands at x = 220.9.
template <size_t N>
juce::Path verticals (const std::array<float, N>& fractions, float w, float h)
{
    juce::Path p;
    for (auto f : fractions)
    {
        p.startNewSubPath (w * f, 1.0f);
        p.lineTo (w * f, h + 1.0f);
    }
    return p;
}
} // namespace

FilterDispBgPanel::FilterDispBgPanel()
    : bgColour (theme->colour[QoVorbel4_ColorTheme::knobBg])
{
    addAndMakeVisible (gridComposite);
    gridComposite.setBufferedToImage (true);
    // Holds because paint() fills the whole area; a translucent bgColour would break it.
    setOpaque (true);
    setBufferedToImage (true);
}

FilterDispBgPanel::~FilterDispBgPanel()
{
    // DrawableComposite deletes the children it still has when it is destroyed, but these paths
    // are members of this panel, so they are detached first.
    for (int i = gridComposite.getNumChildComponents(); --i >= 0;)
        gridComposite.removeChildComponent (i);
}

void FilterDispBgPanel::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void FilterDispBgPanel::rebuildGrid()
{
    // Detaching all paths lets the loop at the end add them again in enum order. Counting down
    // keeps the remaining indices valid.
    for (int i = gridComposite.getNumChildComponents(); --i >= 0;)
        gridComposite.removeChildComponent (i);

    // Two pixels less than the panel, drawn from offset 1, leaves a one-pixel margin around the
    // frame.
    const auto w = (float) juce::jmax (getWidth() - 2, 0);
    const auto h = (float) juce::jmax (getHeight() - 2, 0);

    juce::Path frameShape;
    frameShape.addRoundedRectangle (1.0f, 1.0f, w, h, 4.0f);

    juce::Path levels;
    // Eighths of the height; 4 is left out because the middle has its own stronger line. With h =
    // 160 the first line is at y = 20.
    for (int k : { 1, 2, 3, 5, 6, 7 })
    {
        levels.startNewSubPath (1.0f, (float) k * h / 8.0f);
        levels.lineTo (w + 1.0f, (float) k * h / 8.0f);
    }

    juce::Path centre;
    centre.startNewSubPath (1.0f, 0.5f * h + 1.0f);
    centre.lineTo (w + 1.0f, 0.5f * h + 1.0f);

    const auto set = [this] (GridPath p, const juce::Path& path, juce::Colour fill) {
        auto& d = gridPaths[(size_t) p];
        d.setPath (path);
        d.setFill (fill);
    };
    set (frame, frameShape, theme->colour[QoVorbel4_ColorTheme::accent].darker (4.0f));
    set (border, FilterPanelStyle::strokeOutline (frameShape, 0.5f), juce::Colour (0xff050505));
    set (levelLines, FilterPanelStyle::strokeOutline (levels, 0.4f), juce::Colour (0xff505050));
    set (minorLines, FilterPanelStyle::strokeOutline (verticals (minorFractions, w, h), 0.3f), juce::Colour (0xff505050));
    set (majorLines, FilterPanelStyle::strokeOutline (verticals (majorFractions, w, h), 0.6f), juce::Colour (0xff636363));
    set (centreLine, FilterPanelStyle::strokeOutline (centre, 0.65f), juce::Colour (0xff636363));

    // Later children lie in front, so the frame's fill comes first and the centre line last.
    for (auto& d : gridPaths)
        gridComposite.addAndMakeVisible (d);
}

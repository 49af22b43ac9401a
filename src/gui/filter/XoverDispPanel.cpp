/*
 * Shows the two crossover points as a two-thumb slider over a sketch of the three bands, with a
 * split line and a frequency text for each point. The slider's minimum and maximum hold the state
 * as proportions from 0 to 1, and bindTo makes them refer to tree properties. A change of either
 * one arrives in valueChanged, which redraws the sketch and then has the enclosing page redraw its
 * own path. The drawing uses the track and label geometry stored by resized.
 */
#include "gui/filter/XoverDispPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/Filter_XoverPanel.h"

using FilterPanelStyle::part;

namespace
{
// In tenths of a hertz, just outside the displayed limits: the ends come to 29.8 and 15000.1 Hz,
// which lowText and highText trim to 30 and 15000.
constexpr float minHz = 298.0f, maxHz = 150001.0f;
const juce::Colour lineColour (0xff999999);

/** The axis frequency of a proportion, ten times the frequency shown. */
float axisFrequency (float v)
{
    // Interpolates between the logarithms, so equal slider distances are equal frequency ratios.
    // At 0.5 the result is about 6685.8, shown as 668.5 Hz.
    return std::exp (std::log (minHz) + v * (std::log (maxHz) - std::log (minHz)));
}
} // namespace

XoverDispPanel::XoverDispPanel()
{
    for (auto* d : { &shape, &splitLines, &labels })
        addAndMakeVisible (*d);
    labels.setFill (juce::Colour (0xff909090));

    addAndMakeVisible (slider);
    slider.setLookAndFeel (&sliderLaf.get());
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    slider.setColour (juce::Slider::trackColourId, juce::Colour (0xff858585));
    slider.setColour (juce::Slider::backgroundColourId, theme->colour[QoVorbel4_ColorTheme::controlBg]);
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    slider.setRange (0.0, 1.0);
    slider.setMinAndMaxValues (0.3333, 0.6666, juce::sendNotificationAsync);
    // These listeners survive bindTo, because referTo keeps a Value's listeners and calls them
    // when its source changes.
    slider.getMinValueObject().addListener (this);
    slider.getMaxValueObject().addListener (this);
    slider.setTooltip ("Sets the crossover point");
}

XoverDispPanel::~XoverDispPanel()
{
    slider.getMinValueObject().removeListener (this);
    slider.getMaxValueObject().removeListener (this);
    slider.setLookAndFeel (nullptr);
}

void XoverDispPanel::bindTo (juce::ValueTree state)
{
    // Missing properties are created before the slider refers to them; an absent one would read as
    // 0 and pull its thumb to the left end. The null undo manager keeps these writes out of the
    // undo history.
    const std::pair<const char*, float> points[] { { "A4_p0", defaultLow }, { "A4_q0", defaultHigh } };
    for (const auto& [id, fallback] : points)
        if (! state.hasProperty (id))
            state.setProperty (id, fallback, nullptr);
    slider.getMinValueObject().referTo (state.getPropertyAsValue ("A4_p0", nullptr));
    slider.getMaxValueObject().referTo (state.getPropertyAsValue ("A4_q0", nullptr));
}

void XoverDispPanel::loadStateFromVt (const juce::ValueTree& tree)
{
    using FilterStateRecall::read;
    slider.setMinValue (read (tree, "A4_p0", defaultLow), juce::sendNotification, false);
    slider.setMaxValue (read (tree, "A4_q0", defaultHigh), juce::sendNotification, false);
}

void XoverDispPanel::valueChanged (juce::Value&)
{
    updatePath();
    // The page is looked up on each change and may be absent, for instance before this panel has
    // been added to one.
    if (auto* page = findParentComponentOfClass<Filter_XoverPanel>())
        page->updateDrawPath();
}

juce::String XoverDispPanel::lowText (float proportion)
{
    return juce::String (juce::jmax (std::floor (axisFrequency (proportion)) * 0.1f, 30.0f)) + " Hz";
}

juce::String XoverDispPanel::highText (float proportion)
{
    return juce::String (juce::jmin (std::floor (axisFrequency (proportion)) * 0.1f, 15000.0f)) + " Hz";
}

void XoverDispPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    slider.setBounds (0, 0, w, juce::jmin (h, part (h, 0.26f)));
    // Half of 3 % of the width is left free at each end. trackX, trackWidth and labelBox must be
    // set before updatePath, which reads them.
    const int d = (int) ((float) juce::jmax (part (w, 0.03f), 0) * 0.5f);
    trackX = d;
    trackWidth = juce::jmax (w - 2 * d, 0);
    const float y = juce::jmin (0.8f * (float) h, (float) h);
    labelBox = { 0.0f, y, 0.135f * (float) w, (float) h - y };
    updatePath();
}

void XoverDispPanel::updatePath()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto p = (float) slider.getMinValue(), q = (float) slider.getMaxValue();
    // The cast puts each line on a whole pixel: p = 0.3333 on a track 300 wide starting at 4 gives
    // 99 + 4 = 103.
    splitX1 = (float) (trackX + (int) (p * (float) trackWidth));
    splitX2 = (float) (trackX + (int) (q * (float) trackWidth));
    const float x1 = splitX1, x2 = splitX2;

    // Each band is a separate subpath, so no line joins one to the next. At h = 100 a slope runs
    // 30 pixels either side of its split: the lower band falls from y = 50 to 100 while the next
    // rises from 100 to 50, and they cross at the split at y = 75.
    const float mid = 0.5f * h, d = 0.3f * h;
    juce::Path response;
    response.startNewSubPath (0.0f, mid);
    response.lineTo (x1 - d, mid);
    response.lineTo (x1 + d, h);
    response.startNewSubPath (x1 - d, h);
    response.lineTo (x1 + d, mid);
    response.lineTo (x2 - d, mid);
    response.lineTo (x2 + d, h);
    response.startNewSubPath (x2 - d, h);
    response.lineTo (x2 + d, mid);
    response.lineTo (w, mid);
    shape.setFill (lineColour);
    shape.setPath (FilterPanelStyle::strokeOutline (response, 1.0f).createPathWithRoundedCorners (8.0f));

    juce::Path lines;
    // Starting half a pixel to the left centres the one-pixel line on the split.
    lines.addRectangle (x1 - 0.5f, 0.0f, 1.0f, h);
    lines.addRectangle (x2 - 0.5f, 0.0f, 1.0f, h);
    splitLines.setFill (lineColour);
    splitLines.setPath (lines);

    const auto& b = labelBox;
    const auto font = juce::Font ("Medium", 10.0f, juce::Font::bold).withHeight (0.85f * b.getHeight());
    // The low text sits right of its line in the bottom row, the high text left of its line and
    // one row higher, so the two do not collide when the splits are close.
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, lowText (p), x1, b.getY(), b.getWidth(), b.getHeight(), juce::Justification::centred, 1,
                          0.8f);
    glyphs.addFittedText (font, highText (q), x2 - b.getWidth(), b.getY() - b.getHeight(), b.getWidth(), b.getHeight(),
                          juce::Justification::centred, 1, 0.8f);
    juce::Path text;
    glyphs.createPath (text);
    labels.setPath (text);
}

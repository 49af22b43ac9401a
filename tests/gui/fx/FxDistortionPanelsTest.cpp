/*
 * Checks ten distortion and dynamics panels: their value texts, their layout, what their displays
 * draw and how their mode selectors follow the tree. One rack is shared by the whole suite, and
 * SetUp empties it before a test, so a test that writes directly into the processor's records has
 * to mind what it leaves there. The tables name controls by slider name, which findSlider and
 * controlNamed resolve in the panel. Changes travel from a control or the tree through messages
 * and timers to the displays, so the time passed to runTimersDueWithin is part of what is tested.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_ClipperPnl.h"
#include "gui/fx/FX_CompPnl.h"
#include "gui/fx/FX_GatePnl.h"
#include "gui/fx/FX_LofiPnl.h"
#include "gui/fx/FX_PulseModPnl.h"
#include "gui/fx/FX_WavefolderPnl.h"

#include <gtest/gtest.h>

// The distortion and dynamics unit panels in a real rack, bound to the rack tree of a processor:
// one table of value texts, one of bounds, and what each display and selector does.
namespace
{
using namespace qoguitest;

// The id picks the unit that addModule creates and findPanel returns. The property names depend on
// it as well: the stored properties used further down begin with F_E1_ for 21, F_E2_ for 22 and
// F_E4_ for 24.
constexpr int lofi = 20, clipper = 21, odDist = 22, wavefolder = 23, pulseMod = 24, comp = 27, gate = 28, envShaper = 29, limiter = 30, ringMod = 42;

/** The panels of the table tests. */
constexpr int panelIds[] { lofi, clipper, odDist, wavefolder, pulseMod, comp, gate, envShaper, limiter, ringMod };

/** The value texts: value < 0 reads the text of the binding default. */
struct TextRow
{
    // The control is found by its slider's name, so renaming a slider in a panel breaks its rows
    // here.
    int fxId;
    const char* control;
    double value;
    const char* text;
};

// The rows sit on the edges of each format. Clipper Mix at 0.005, 0.015 and 0.025 shows 0, 2 and 2
// %, so halves go to the even number, while lofi Quality at 0.29 shows 28, because it is cut and
// not rounded. Clipper Gain shows "-0.1 dB" just below its centre and "+0 dB" just above it, and a
// plain "0 dB" at its default. HP and LP read "OFF" at their defaults, the open end of each
// filter.
const TextRow textRows[] {
    { clipper, "Drive", -1, "0 dB" },   { clipper, "Drive", 0.123, "1.4 dB" }, { clipper, "Drive", 0.5, "6 dB" },
    { clipper, "Drive", 1, "12 dB" },   { clipper, "Gain", -1, "0 dB" },       { clipper, "Gain", 0, "-12 dB" },
    { clipper, "Gain", 0.25, "-6 dB" }, { clipper, "Gain", 0.499, "-0.1 dB" }, { clipper, "Gain", 0.501, "+0 dB" },
    { clipper, "Gain", 0.75, "+6 dB" }, { clipper, "Gain", 1, "+12 dB" },      { clipper, "Mix", -1, "100 %" },
    { clipper, "Mix", 0.5, "50 %" },    { clipper, "Mix", 0.005, "0 %" },      { clipper, "Mix", 0.015, "2 %" },
    { clipper, "Mix", 0.025, "2 %" },   { clipper, "HP", -1, "OFF" },          { clipper, "HP", 0.001, "20Hz" },
    { clipper, "HP", 0.1, "30.7Hz" },   { clipper, "HP", 0.5, "173Hz" },       { clipper, "HP", 1, "1500Hz" },
    { clipper, "LP", -1, "OFF" },       { clipper, "LP", 0, "100Hz" },         { clipper, "LP", 0.5, "1449Hz" },
    { clipper, "LP", 0.999, "20888Hz" },

    { odDist, "Drive", -1, "0" },        { odDist, "Drive", 0.125, "12" },      { odDist, "Drive", 1, "100" },
    { odDist, "Gain", 0.499, "-0.1 dB" }, { odDist, "Mix", 0, "0 %" },          { odDist, "Low", 0, "-10 dB" },
    { odDist, "Low", -1, "0 dB" },       { odDist, "Mid", 0.504, "+0 dB" },     { odDist, "High", 0.75, "+5 dB" },
    { odDist, "High", 1, "+10 dB" },     { odDist, "Low", 0.2575, "-4.9 dB" },

    { lofi, "SR", -1, "44.1 kHz" },      { lofi, "SR", 0, "100 Hz" },           { lofi, "SR", 0.5, "2.1 kHz" },
    { lofi, "SR", 0.37, "951.5 Hz" },    { lofi, "SR", 0.38, "1.01 kHz" },      { lofi, "SR", 0.9, "23.98 kHz" },
    { lofi, "Bit", 0, "1 Bit" },         { lofi, "Bit", 0.0645, "1 Bit" },      { lofi, "Bit", 0.065, "2 Bit" },
    { lofi, "Bit", 0.5, "8 Bit" },       { lofi, "Bit", -1, "16 Bit" },         { lofi, "Quality", -1, "100" },
    { lofi, "Quality", 0.29, "28" },     { lofi, "Quality", 0.57, "56" },       { lofi, "Mix", 0.005, "0 %" },
    { lofi, "HP", 0.1, "30.7Hz" },       { lofi, "LP", 0.999, "20888Hz" },      { lofi, "LP", -1, "OFF" },

    { wavefolder, "Drive", -1, "0" },    { wavefolder, "Drive", 0.999, "99" },  { wavefolder, "Mix", 0.5, "50 %" },
    { wavefolder, "Gain", 0.75, "+6 dB" }, { wavefolder, "HP", -1, "OFF" },     { wavefolder, "HP", 1, "1500Hz" },
    { wavefolder, "LP", -1, "OFF" },     { wavefolder, "LP", 0, "100Hz" },

    { pulseMod, "PW", 0, "0" },          { pulseMod, "PW", 0.125, "12" },       { pulseMod, "Train", 0.375, "38" },
    { pulseMod, "Train", -1, "50" },     { pulseMod, "Amp", -1, "80" },         { pulseMod, "Amp", 1, "100" },
    { pulseMod, "Mix", 0, "0 %" },       { pulseMod, "Gain", 0.499, "-0.1 dB" }, { pulseMod, "Gain", 1, "+12 dB" },
    { pulseMod, "HP", 0, "20 Hz" },      { pulseMod, "HP", -1, "30 Hz" },       { pulseMod, "HP", 0.25, "53.2 Hz" },
    { pulseMod, "HP", 0.5, "141.6 Hz" }, { pulseMod, "HP", 0.9997, "999.8 Hz" }, { pulseMod, "HP", 0.99975, "1 kHz" },
    { pulseMod, "HP", 1, "1 kHz" },      { pulseMod, "LP", 0, "800 Hz" },       { pulseMod, "LP", 0.05, "939.7 Hz" },
    { pulseMod, "LP", 0.07, "1 kHz" },   { pulseMod, "LP", 0.25, "1.78 kHz" },  { pulseMod, "LP", 0.5, "4 kHz" },
    { pulseMod, "LP", 0.75, "8.94 kHz" }, { pulseMod, "LP", -1, "18 kHz" },     { pulseMod, "LP", 1, "20 kHz" },

    { comp, "Thresh", 0, "-60 dB" },     { comp, "Thresh", 1, "6 dB" },         { comp, "Thresh", -1, "0 dB" },
    { comp, "Ratio", 0, "1  :  1" },     { comp, "Ratio", 0.5, "2.64  :  1" },  { comp, "Ratio", -1, "3  :  1" },
    { comp, "Ratio", 1, "10  :  1" },    { comp, "OutGain", -1, "0 dB" },       { comp, "OutGain", 0, "-12 dB" },
    { comp, "OutGain", 1, "12 dB" },     { comp, "Mix", 0.505, "50 %" },        { comp, "Mix", 0.375, "38 %" },
    { comp, "Mix", -1, "100 %" },        { comp, "Attack", 0, "1 ms" },         { comp, "Attack", -1, "15.91 ms" },
    { comp, "Attack", 1, "500 ms" },     { comp, "Release", -1, "174.7 ms" },   { comp, "Release", 1, "1200 ms" },

    { gate, "Thresh", -1, "-30 dB" },    { gate, "Thresh", 0, "-60 dB" },       { gate, "Thresh", 1, "0 dB" },
    { gate, "Ratio", -1, "2.64  :  1" }, { gate, "Ratio", 0.999, "9.97  :  1" }, { gate, "Ratio", 1, "Inf  :  1" },
    { gate, "Attack", -1, "3.47 ms" },   { gate, "Attack", 0, "1 ms" },         { gate, "Attack", 1, "500 ms" },
    { gate, "Release", -1, "227.7 ms" }, { gate, "Release", 0, "10 ms" },       { gate, "Release", 1, "1200 ms" },

    { envShaper, "Attack", 0, "-100" },  { envShaper, "Attack", 0.25, "-50" }, { envShaper, "Attack", -1, "0" },
    { envShaper, "Attack", 0.75, "+50" }, { envShaper, "Attack", 1, "+100" },  { envShaper, "Attack", 0.502, "+0" },
    { envShaper, "Sustain", 0.499, "-1" }, { envShaper, "Mix", -1, "100 %" },  { envShaper, "Mix", 0.375, "38 %" },

    { limiter, "Threshold", 0, "-6 dB" },   { limiter, "Threshold", 0.25, "-4.5 dB" }, { limiter, "Threshold", 0.5, "-3 dB" },
    { limiter, "Threshold", 1, "0 dB" },    { limiter, "Threshold", -1, "-1 dB" },     { limiter, "Threshold", 0.99, "-0.1 dB" },
    { limiter, "InGain", -1, "0 dB" },      { limiter, "InGain", 0.501, "+0 dB" },     { limiter, "InGain", 0, "-12 dB" },
    { limiter, "Release", 0, "0.1 ms" },    { limiter, "Release", 0.1, "8.82 ms" },    { limiter, "Release", 0.25, "35.4 ms" },
    { limiter, "Release", 0.5, "176.6 ms" }, { limiter, "Release", -1, "559.1 ms" },   { limiter, "Release", 0.9, "1718 ms" },
    { limiter, "Release", 1, "3000 ms" },

    { ringMod, "Freq", 0, "1 Hz" },       { ringMod, "Freq", 0.1, "2.9 Hz" },     { ringMod, "Freq", 0.25, "12 Hz" },
    { ringMod, "Freq", -1, "115.2 Hz" },  { ringMod, "Freq", 0.6, "281.6 Hz" },   { ringMod, "Freq", 0.75, "1.07 kHz" },
    { ringMod, "Freq", 0.8, "1.67 kHz" }, { ringMod, "Freq", 0.9, "4.09 kHz" },   { ringMod, "Freq", 1, "10 kHz" },
    { ringMod, "L-R Ofst", 0, "-100" },   { ringMod, "L-R Ofst", 0.502, "+0" },   { ringMod, "L-R Ofst", 1, "+100" },
    { ringMod, "Mix", 0.015, "2 %" },     { ringMod, "Mix", -1, "100 %" },
};

/** One rack for the suite, past its first rebuild (which would replace the panels under a test);
    each test starts from an empty rack tree. */
struct FxDistortionPanels : ::testing::Test
{
    // Runs once before the first test object is built, which the reference members of the fixture
    // depend on.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<FxRackFixture> (1100, 300);
    }
    // Destroys the rack when the suite ends. Left in the static pointer, it would live until the
    // program's statics are destroyed.
    static void TearDownTestSuite() { shared.reset(); }

    void SetUp() override
    {
        // The units are removed first and the empty state is loaded next, so the panels of the
        // previous test go with their units. The undo history is cleared last, so an undo in a
        // test cannot reach back into an earlier test or into this reset.
        rig.fxTree().removeAllChildren (nullptr);
        rig.load ({});
        undo.clearUndoHistory();
    }

    FX_CenterContent& content() { return rig.content(); }
    juce::ValueTree& fxTree() { return rig.fxTree(); }

    // The result of findPanel is dereferenced without a check, so the id must be one for which
    // addModule creates a panel.
    FX_UnitPanelBase& add (int fxId)
    {
        content().addModule (fxId, 1);
        return *content().findPanel (fxId);
    }
    // The call inside picks the plain overload, because Panel cannot be deduced from an int. The
    // cast to a reference throws when the panel has another type, so a test never goes on with the
    // wrong one.
    template <typename Panel>
    Panel& add (int fxId)
    {
        return dynamic_cast<Panel&> (add (fxId));
    }

    static inline std::unique_ptr<FxRackFixture> shared;
    // A new fixture object is built for each test, after SetUpTestSuite has filled shared, so the
    // pointer is set when this reference is bound.
    FxRackFixture& rig = *shared;
    // undo and editor are initialised from rig, so they must stay declared after it.
    juce::UndoManager& undo = rig.undo;
    FakeEditor& editor = rig.editor;
};

/** The panel's slider named name (a knob's value slider or a number box), searched depth first. */
juce::Slider* findSlider (juce::Component& parent, const juce::String& name)
{
    // A child is tested before its own children, and the first match wins. If two sliders in a
    // panel had the same name, only the earlier one could be reached.
    for (auto* child : parent.getChildren())
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->getName() == name)
            return slider;
        if (auto* found = findSlider (*child, name))
            return found;
    }
    return nullptr;
}

/** The control laid out for name: a knob for its value slider, the slider itself otherwise. */
juce::Component& controlNamed (juce::Component& panel, const juce::String& name)
{
    auto* slider = findSlider (panel, name);
    // Throwing makes the test fail with the missing name in the message, where returning a
    // reference would need a control that does not exist.
    if (slider == nullptr)
        throw std::runtime_error (("no slider " + name).toStdString());
    // The panel places the whole knob, and the value slider only has a position inside that knob.
    // For a bounds check the knob is therefore the right component, while a number box such as HP
    // is placed directly.
    if (auto* knob = dynamic_cast<QoModulatableKnob*> (slider->getParentComponent()))
        return *knob;
    return *slider;
}

/** Sizes the panel so that its content is width × height. */
void setContentSize (FX_UnitPanelBase& panel, int width, int height)
{
    // It takes two steps because the left inset is known only after a layout. The first call lays
    // the panel out at the wanted height, and the second adds the wanted width to the inset found
    // there, so an inset of 20 and a width of 240 give a panel 260 wide.
    panel.setSize (height, height);
    panel.setSize (panel.contentBounds.getX() + width, height);
}

juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

// Looks at direct children only and returns null for a panel without a selector, so callers that
// dereference the result must use a panel that has one.
DistModeSelector* selectorOf (juce::Component& panel)
{
    for (auto* child : panel.getChildren())
        if (auto* selector = dynamic_cast<DistModeSelector*> (child))
            return selector;
    return nullptr;
}

/** The curve's outline: its bounds in the panel. */
juce::Rectangle<float> curveBounds (FX_ClipperPnl& panel) { return panel.curvePath.getPath().getBounds(); }

//==============================================================================
TEST_F (FxDistortionPanels, ValueTexts)
{
    // Units are added as their rows come up. Each row sets its value explicitly, also for the
    // default, so the outcome does not depend on the row before it.
    for (const auto& row : textRows)
    {
        auto* slider = findSlider (add (row.fxId), row.control);
        // An assertion and not an expectation, because the next lines use the pointer.
        ASSERT_NE (slider, nullptr) << row.fxId << ' ' << row.control;
        // The binding default, as a double click brings it back.
        slider->setValue (row.value >= 0 ? row.value : slider->getDoubleClickReturnValue());
        EXPECT_EQ (shownText (*slider), row.text) << row.fxId << ' ' << row.control << ' ' << row.value;
    }
}

TEST_F (FxDistortionPanels, ControlBoundsInTheContent)
{
    struct Row
    {
        int fxId;
        const char* control; // a slider's name, or "selector"
        // Only the width and height of this rectangle are used, to size the panel.
        juce::Rectangle<int> content;
        juce::Rectangle<int> bounds; // relative to the content
    };

    const juce::Rectangle<int> c1 (0, 0, 240, 200);
    // At 240 x 200 the margin is 0.03 * 200 = 6, and the clipper's three knobs, each 72 wide and 6
    // apart, start at 6, 84 and 162 and end at 234. The rows at 300 x 40 repeat a few controls in
    // a very flat panel, where cutting to whole pixels shows most: the margin is then 1.2, cut to
    // 1.
    const Row rows[] {
        { clipper, "selector", c1, { 6, 6, 35, 77 } }, { clipper, "HP", c1, { 42, 92, 59, 18 } },
        { clipper, "LP", c1, { 170, 92, 59, 18 } },    { clipper, "Drive", c1, { 6, 142, 72, 51 } },
        { clipper, "Gain", c1, { 84, 142, 72, 51 } },  { clipper, "Mix", c1, { 162, 142, 72, 51 } },
        { clipper, "selector", { 0, 0, 300, 40 }, { 1, 1, 46, 15 } },
        { clipper, "Drive", { 0, 0, 300, 40 }, { 0, 27, 95, 11 } },

        { odDist, "Low", c1, { 19, 29, 58, 17 } },     { odDist, "Mid", c1, { 91, 29, 58, 17 } },
        { odDist, "High", c1, { 163, 29, 58, 17 } },   { odDist, "selector", c1, { 11, 59, 100, 64 } },
        { odDist, "Drive", c1, { 127, 76, 102, 48 } }, { odDist, "Gain", c1, { 10, 146, 102, 48 } },
        { odDist, "Mix", c1, { 127, 146, 102, 48 } },
        { odDist, "Low", { 0, 0, 300, 40 }, { 13, 5, 79, 4 } },
        { odDist, "selector", { 0, 0, 300, 40 }, { 7, 12, 132, 13 } },
        { odDist, "Drive", { 0, 0, 300, 40 }, { 160, 15, 134, 10 } },
        { odDist, "Gain", { 0, 0, 300, 40 }, { 6, 29, 134, 10 } },

        { wavefolder, "HP", c1, { 42, 92, 59, 18 } },  { wavefolder, "Mix", c1, { 162, 142, 72, 51 } },

        { pulseMod, "HP", c1, { 42, 16, 69, 19 } },    { pulseMod, "LP", c1, { 160, 16, 69, 19 } },
        { pulseMod, "selector", c1, { 9, 57, 68, 62 } }, { pulseMod, "PW", c1, { 86, 73, 68, 49 } },
        { pulseMod, "Train", c1, { 163, 73, 68, 49 } }, { pulseMod, "Amp", c1, { 9, 145, 68, 49 } },
        { pulseMod, "Gain", c1, { 86, 145, 68, 49 } }, { pulseMod, "Mix", c1, { 163, 145, 68, 49 } },
        { pulseMod, "HP", { 0, 0, 300, 40 }, { 43, 3, 95, 4 } },
        { pulseMod, "selector", { 0, 0, 300, 40 }, { 5, 11, 89, 13 } },
        { pulseMod, "PW", { 0, 0, 300, 40 }, { 105, 14, 89, 10 } },
        { pulseMod, "Amp", { 0, 0, 300, 40 }, { 5, 29, 89, 10 } },

        { envShaper, "Attack", { 0, 0, 100, 300 }, { 9, 34, 82, 66 } },
        { envShaper, "Sustain", { 0, 0, 100, 300 }, { 9, 129, 82, 66 } },
        { limiter, "Release", { 0, 0, 100, 300 }, { 9, 224, 82, 66 } },
        { ringMod, "Freq", { 0, 0, 100, 300 }, { 9, 34, 82, 66 } },
    };

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        setContentSize (panel, row.content.getWidth(), row.content.getHeight());
        // setContentSize assumes that the content reaches the panel's right edge. If that stopped
        // being true, the rows below would compare bounds in the wrong space, so the test stops
        // here.
        ASSERT_EQ (panel.contentBounds.getWidth(), row.content.getWidth());

        juce::Component* control = juce::String (row.control) == "selector" ? selectorOf (panel) : &controlNamed (panel, row.control);
        ASSERT_NE (control, nullptr);
        // Subtracting the content's position makes the bounds independent of the side strip, which
        // the table leaves out.
        EXPECT_EQ (control->getBounds() - panel.contentBounds.getPosition(), row.bounds) << row.fxId << ' ' << row.control;
    }
}

TEST_F (FxDistortionPanels, LayoutKeepsSizesAtZeroOrMoreAndMinimisedMovesNothing)
{
    for (int fxId : panelIds)
    {
        auto& panel = add (fxId);
        // The last two sizes are smaller than the margins and captions need, so any subtraction in
        // the layout that is not held at zero shows up.
        for (const juce::Rectangle<int> size : { juce::Rectangle<int> (0, 0, 300, 290), { 0, 0, 40, 30 }, { 0, 0, 3, 2 } })
        {
            panel.setBounds (size);
            for (auto* child : panel.getChildren())
                EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0) << fxId;
        }

        panel.setBounds (0, 0, 300, 290);
        // The last child serves as a sample control. What matters is only that it is one the panel
        // places in its layout.
        auto& control = *panel.getChildComponent (panel.getNumChildComponents() - 1);
        const auto before = control.getBounds();
        // Without a notification, only the button's state tells the layout that the panel is
        // minimised. The resize below has to read that state for itself.
        panel.minimizeButton.setToggleState (true, juce::dontSendNotification);
        panel.setBounds (0, 0, 60, 290);
        EXPECT_EQ (control.getBounds(), before) << fxId;
        // The panel stays in the shared rack, so the button is put back for the units added after
        // it.
        panel.minimizeButton.setToggleState (false, juce::dontSendNotification);
    }
}

//==============================================================================
TEST_F (FxDistortionPanels, TheClipperCurveFillsItsBoxAndFollowsTheModeOnly)
{
    auto& panel = add<FX_ClipperPnl> (clipper);
    setContentSize (panel, 240, 200);
    const auto origin = panel.contentBounds.getPosition().toFloat();
    // The curve's box is compared relative to the content, which starts right of the side strip.
    EXPECT_EQ (panel.shapeDispRect - origin, juce::Rectangle<float> (48, 7, 185, 75));

    // T = (49, 15.25, 183, 58.5), outline 1.755 thick: the hard curve's flat parts lie on T's edges.
    const float half = 1.755f / 2.0f;
    // A stroke lies half on each side of its line, so the outline reaches 0.8775 beyond T: from
    // 14.3725 at the top to 74.6275 at the bottom. The ends are cut flush, so the left and right
    // edges get no such addition.
    const auto hard = curveBounds (panel) - origin;
    EXPECT_NEAR (hard.getY(), 15.25f - half, 0.01f);
    EXPECT_NEAR (hard.getBottom(), 15.25f + 58.5f + half, 0.01f);
    EXPECT_NEAR (hard.getX(), 49.0f, 0.01f) << "butt ends";
    EXPECT_NEAR (hard.getRight(), 49.0f + 183.0f, 0.01f);

    // Clamping is odd: the hard curve crosses the box's centre, and a half turn about the centre
    // lays it onto itself (its two flat parts equally long).
    const auto centre = panel.shapeDispRect.getCentre();
    const auto& outline = panel.curvePath.getPath();
    EXPECT_TRUE (outline.contains (centre));
    // Each point is compared with its mirror image through the centre: (0.2, 0.887) goes with
    // (0.8, 0.113). The height 0.113 is 8.475 pixels into the 75 pixel box, inside the stroke
    // around T's upper edge at 8.25, so the flat parts are really hit.
    for (float x : { 0.05f, 0.2f, 0.3f, 0.45f })
        for (float y : { 0.113f, 0.5f, 0.887f })
        {
            const auto p = panel.shapeDispRect.getRelativePoint (x, y);
            EXPECT_EQ (outline.contains (p), outline.contains (centre * 2.0f - p)) << x << ", " << y;
        }

    // The curve's height at the middle column: cubic and sine bend back at the ends.
    panel.knobs[0].valueSlider.setValue (0.9);
    // The wait is longer than the 100 ms after which a selector follows, so a redraw caused by the
    // drive would have happened by now.
    runTimersDueWithin (150);
    EXPECT_EQ (curveBounds (panel) - origin, hard) << "the drive never changes the picture";

    // The path is kept as text, so that any change to its points shows up in a comparison.
    const auto before = panel.curvePath.getPath().toString();
    selectorOf (panel)->getButton (2).triggerClick();
    // Delivers the click but lets no time pass. The mode is in the tree at once, while the picture
    // waits for the selector's quiet period, and that gap is what the two checks below look at.
    deliverPendingMessages();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "h0"], 2.0);
    EXPECT_EQ (panel.curvePath.getPath().toString(), before) << "not before the selector has followed";
    runTimersDueWithin (150);
    EXPECT_NE (panel.curvePath.getPath().toString(), before);

    // F for the picture's modes.
    EXPECT_FLOAT_EQ (FX_ClipperPnl::transfer (0, 0.5f), 0.5f);
    // Mode 0 clamps to 1 in size. In mode 2 the result for -3 is x - x^3 / 3 at x = -1, that is -1
    // + 1/3, so the curve stays at its end value beyond the range. Mode 3 has reached 1 at an
    // input of 2.
    EXPECT_FLOAT_EQ (FX_ClipperPnl::transfer (0, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ (FX_ClipperPnl::transfer (2, -3.0f), -0.6666667f);
    EXPECT_NEAR (FX_ClipperPnl::transfer (3, 2.0f), 1.0f, 1e-4f);
}

TEST_F (FxDistortionPanels, TheClipperCurveKeepsItsPathWithoutRoomOrWhileDisabled)
{
    auto& panel = add<FX_ClipperPnl> (clipper);
    setContentSize (panel, 240, 200);
    const auto drawn = panel.curvePath.getPath().toString();
    ASSERT_TRUE (drawn.isNotEmpty());

    // A top band of 2 pixels or less leaves the curve box without height.
    panel.shapeDispRect = { 10.0f, 10.0f, 100.0f, 0.0f };
    // Called directly after the box has been changed by hand, because a resize would work the box
    // out anew. Without height there is nothing to draw, and the old path must stay instead of
    // becoming empty or invalid.
    panel.createShapePath();
    EXPECT_EQ (panel.curvePath.getPath().toString(), drawn);
    // A width of 2 is also too small: the picture loses one pixel on either side, as in the 185
    // wide box whose curve is 183 wide.
    panel.shapeDispRect = { 10.0f, 10.0f, 2.0f, 50.0f };
    panel.createShapePath();
    EXPECT_EQ (panel.curvePath.getPath().toString(), drawn);

    // Disabling hides the curve and enabling shows it again, and in between the path is kept.
    panel.setEnabled (false);
    EXPECT_FALSE (panel.curvePath.isVisible());
    panel.setEnabled (true);
    EXPECT_TRUE (panel.curvePath.isVisible());
}

TEST_F (FxDistortionPanels, TheFoldedSineIsDrawnForTheEnginesDriveAndNotPolledOffScreen)
{
    // The function leaves small inputs alone and comes back to 0 at 2. Beyond that it grows again
    // with the sign of the input: 3 gives 1, -2.5 gives -0.5 and -3 gives -1.
    EXPECT_FLOAT_EQ (FX_WavefolderPnl::fold (0.5f), 0.5f);
    EXPECT_FLOAT_EQ (FX_WavefolderPnl::fold (2.0f), 0.0f);
    EXPECT_FLOAT_EQ (FX_WavefolderPnl::fold (3.0f), 1.0f);
    EXPECT_FLOAT_EQ (FX_WavefolderPnl::fold (-3.0f), -1.0f);
    EXPECT_FLOAT_EQ (FX_WavefolderPnl::fold (-2.5f), -0.5f);

    auto& published = editor.processor.fxDataHandler.wavefolder.dispDrive;
    // Set before the panel is added, because binding reads the drive once. Setting it back to 0
    // afterwards makes a later read visible, since lastDrive would then no longer be 0.9.
    published = 0.9f;
    auto& panel = add<FX_WavefolderPnl> (wavefolder);
    EXPECT_EQ (panel.lastDrive, 0.9f) << "the engine's drive at binding";
    published = 0.0f;
    setContentSize (panel, 240, 200);
    // This box starts at the left margin, unlike the clipper's, because no selector stands beside
    // it.
    EXPECT_EQ (panel.shapeDispRect - panel.contentBounds.getPosition().toFloat(), juce::Rectangle<float> (7, 7, 226, 75));
    const auto folded = panel.curvePath.getPath().toString();
    const auto foldedBounds = panel.curvePath.getPath().getBounds();
    ASSERT_TRUE (folded.isNotEmpty());

    // Off screen (no window here) it never polls, so the curve keeps the drive it was drawn for.
    runTimersDueWithin (900);
    // Both the polling state and the drive are checked: a panel that still polled would have
    // picked up the published 0 within this time.
    EXPECT_FALSE (panel.isPolling());
    EXPECT_EQ (panel.lastDrive, 0.9f);
    EXPECT_EQ (panel.curvePath.getPath().toString(), folded);

    // A plain sine at drive 0, stretched to the same box (the folded outline's mitres reach out
    // further at its sharp turns).
    panel.lastDrive = 0.0f;
    // lastDrive is set by hand and the path is drawn directly, because the polling that would
    // normally do this is off.
    panel.createShapePath();
    const auto plain = panel.curvePath.getPath().getBounds();
    EXPECT_NE (panel.curvePath.getPath().toString(), folded);
    EXPECT_NEAR (plain.getX(), foldedBounds.getX(), 1.0f);
    EXPECT_NEAR (plain.getRight(), foldedBounds.getRight(), 1.0f);
    // Only a lower bound is asked for, because the mitred corners of the folded curve may reach
    // beyond the box by an amount that depends on the angle.
    EXPECT_GE (foldedBounds.getHeight(), plain.getHeight());
}

TEST_F (FxDistortionPanels, TheLofiWaveIsHeldAtTheRateAndQuantisedToTheSteps)
{
    auto& panel = add<FX_LofiPnl> (lofi);
    setContentSize (panel, 240, 200);
    auto& display = panel.display;

    // Lists the places where the held wave changes, counted from 1: a change between elements 126
    // and 127 is recorded as 128. A flat wave gives an empty list.
    const auto takes = [&display] (std::pair<int, int> rateAndSteps)
    {
        const auto held = display.heldValues (rateAndSteps);
        std::vector<int> changes;
        // Starts at 1 because each value is compared with the one before it.
        for (size_t i = 1; i < held.size(); ++i)
            if (held[i] != held[i - 1])
                changes.push_back ((int) i + 1);
        return changes;
    };
    EXPECT_EQ (takes ({ 100, 65536 }), (std::vector<int> { 128, 256, 384, 512 })) << "four flat steps and a last jump";
    // A higher rate holds each value for a shorter time, so there are 32 changes here against 4 at
    // a rate of 100.
    EXPECT_EQ (takes ({ 11025, 65536 }).size(), 32u);
    EXPECT_TRUE (takes ({ 44100, 2 }).empty()) << "one bit: every held value is 0";
    // With four steps the held values can only be 0 or 0.5 here, so the exact float comparison is
    // enough.
    const auto twoBits = display.heldValues ({ 44100, 4 });
    for (auto v : twoBits)
        EXPECT_TRUE (v == 0.0f || v == 0.5f);

    // The wave fills the plot: 10 % of the height less one pixel above and below.
    const auto wave = display.createImg ({ 44100, 65536 }).getBounds();
    // For a display 102 high, H is 100, m is 10 and the stroke is 2.04 thick. The wave's outline
    // then runs from 11 - 1.02 = 9.98 to 91 + 1.02 = 92.02. The tolerance of 0.3 allows for the
    // shape of the stroke.
    const float H = (float) display.getHeight() - 2.0f, m = 0.1f * H, thickness = juce::jlimit (1.0f, 4.0f, 0.02f * (float) display.getHeight());
    EXPECT_NEAR (wave.getY(), m + 1.0f - thickness / 2.0f, 0.3f);
    EXPECT_NEAR (wave.getBottom(), m + 1.0f + H - 2.0f * m + thickness / 2.0f, 0.3f);

    // Off screen it stops polling at its first activity check: the engine's pair then waits
    // until the display can be seen.
    runTimersDueWithin (1100);
    EXPECT_FALSE (display.isPolling());
    auto& record = editor.processor.fxDataHandler.lofi;
    // The record is filled as the engine would do it, with the flag set last. Since the display no
    // longer polls, it must go on showing its initial pair.
    record.dispRate = 100;
    record.dispLevels = 4;
    record.dispChanged = true;
    runTimersDueWithin (200);
    EXPECT_EQ (display.shownRateAndSteps, LofiDispPanel::initialRateAndSteps);
    // The processor outlives this test, so the flag is cleared to keep a later display from taking
    // this pair for news.
    record.dispChanged = false;
}

TEST_F (FxDistortionPanels, TheCompressorsLevelDisplayFollowsItsEngineAndItsKnobs)
{
    auto& panel = add<FX_CompPnl> (comp);
    setContentSize (panel, 300, 200);
    auto& display = panel.display;
    auto& record = editor.processor.fxDataHandler.comp;

    // The level rises at once and falls by 10 % of the difference per poll.
    record.pushLevel (0.5f);
    // updateLevel is called directly, so one call stands for one poll and the arithmetic does not
    // depend on timers.
    display.updateLevel();
    EXPECT_FLOAT_EQ (display.level, 0.5f);
    record.pushLevel (0.1f);
    display.updateLevel();
    // The level moves a tenth of the way: 0.1 * 0.1 + 0.9 * 0.5 = 0.46. The next poll finds no new
    // level, and it must hold 0.46 instead of falling on towards 0 or 0.1.
    EXPECT_FLOAT_EQ (display.level, 0.1f * 0.1f + 0.9f * 0.5f);
    display.updateLevel();
    EXPECT_FLOAT_EQ (display.level, 0.1f * 0.1f + 0.9f * 0.5f) << "an empty batch holds it";

    // 20 * log10(0.001) is -60 dB, the bottom of the range, where the dot is left out.
    display.level = 0.001f;
    display.redraw();
    EXPECT_TRUE (display.dotPath.getPath().isEmpty()) << "no dot at -60 dB";
    // 10^(6 / 20) is about 1.995, the level for +6 dB at the upper end of the range.
    display.level = std::pow (10.0f, 6.0f / 20.0f);
    display.redraw();
    EXPECT_NEAR (display.dotPath.getPath().getBounds().getCentreX(), display.graphArea.getRight(), 0.01f) << "+6 dB on the right edge";

    // The curve follows the threshold whoever changes it: an undo, a preset, initialize.
    runTimersDueWithin (550);
    const auto drawn = display.curvePath.getPath().toString();
    ASSERT_TRUE (drawn.isNotEmpty()) << "the first curve 500 ms after binding";
    // Closes whatever has been recorded so far, so the undo below takes back only the threshold.
    undo.beginNewTransaction();
    // The property is written straight to the tree and not through the knob, so the display has to
    // follow the tree itself.
    panel.unitTree.setProperty (panel.head + "c0", 0.3, &undo);
    runTimersDueWithin (20);
    EXPECT_NE (display.curvePath.getPath().toString(), drawn);
    EXPECT_FLOAT_EQ (display.threshold, 0.3f);
    undo.undo();
    runTimersDueWithin (20);
    EXPECT_EQ (display.curvePath.getPath().toString(), drawn) << "undo";
    // A second parameter is changed without undo, so initialize has to bring the curve back to the
    // drawn default on its own.
    panel.unitTree.setProperty (panel.head + "d0", 1.0, nullptr);
    panel.initialize();
    runTimersDueWithin (20);
    EXPECT_EQ (display.curvePath.getPath().toString(), drawn) << "initialize";

    // The Mix row ends at the content's bottom.
    const auto inner = panel.contentBounds.reduced (juce::jlimit (1, 12, (int) (0.01f * 200.0f)), juce::jlimit (1, 12, (int) (0.03f * 200.0f)));
    // At a height of 200 the content is reduced by 2 pixels at the sides and 6 at the top and
    // bottom, and the last knob must end exactly on that lower edge.
    EXPECT_EQ (panel.knobs[3].getBottom(), inner.getBottom());
    EXPECT_GE (panel.knobLabels[3].getY(), panel.makeupButton.getBottom());
}

TEST_F (FxDistortionPanels, TheGatesLevelIsItsBatchMaximumAndItsCurveFollowsAnUndo)
{
    auto& panel = add<FX_GatePnl> (gate);
    setContentSize (panel, 250, 200);
    auto& display = panel.display;
    auto& record = editor.processor.fxDataHandler.gate;
    record.pushLevel (0.5f);
    display.updateLevel();
    record.pushLevel (0.1f);
    // Two levels arrive before one update, and the larger counts. The result is 1.01 * 0.2 =
    // 0.202, reached in one step from the earlier 0.5, so this display does not fall slowly as the
    // compressor's does.
    record.pushLevel (0.2f);
    display.updateLevel();
    EXPECT_FLOAT_EQ (display.level, 1.01f * 0.2f);

    runTimersDueWithin (550);
    const auto drawn = display.curvePath.getPath().toString();
    ASSERT_TRUE (drawn.isNotEmpty());
    undo.beginNewTransaction();
    panel.knobs[1].valueSlider.setValue (1.0);
    runTimersDueWithin (20);
    // At full ratio the slope is a tiny positive number and not 0, so it can still be divided by.
    // The text for this position is "Inf  :  1".
    EXPECT_FLOAT_EQ (display.slope, 1e-8f) << "full ratio: a vertical fall";
    undo.undo();
    runTimersDueWithin (20);
    // The undo must restore both the picture and the slope it is drawn from, so the two are
    // checked separately.
    EXPECT_EQ (display.curvePath.getPath().toString(), drawn);
    EXPECT_FLOAT_EQ (display.slope, 1.0f / 5.5f);
}

//==============================================================================
TEST_F (FxDistortionPanels, SelectorSegmentsStackInTheirColumn)
{
    // The selectors are used here without a panel, because their layout depends only on their own
    // size.
    ClipperModeButton four;
    LofiModeButton three;
    four.setSize (100, 64);
    three.setSize (100, 64);
    // Four segments of 15 start at 2, 17, 32 and 47 and end at 62 of 64. Three segments of 19
    // start at 3, 22 and 41 and end at 60. The pixels that do not divide evenly are left as a
    // border, so the segments stay equally high.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (four.getButton (k).getBounds(), juce::Rectangle<int> (1, 2 + 15 * k, 98, 15));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (three.getButton (k).getBounds(), juce::Rectangle<int> (1, 3 + 19 * k, 98, 19));

    EXPECT_EQ (four.getButton (3).getTooltip(), "Sine");
    EXPECT_EQ (three.getButton (1).getTooltip(), "");
    EXPECT_EQ (three.getButton (2).getButtonText(), "3");
    RectModeButton rect;
    EXPECT_EQ (rect.getButton (2).getButtonText(), "Full Rect");
    EXPECT_EQ (rect.getButton (2).getTooltip(), "Selects the type of the input signal rectifier");
    // The first segment is joined only downwards, the last only upwards and one in between on both
    // sides, so the column is drawn as a single block with rounded outer corners.
    EXPECT_TRUE (four.getButton (0).isConnectedOnBottom() && ! four.getButton (0).isConnectedOnTop());
    EXPECT_TRUE (four.getButton (1).isConnectedOnBottom() && four.getButton (1).isConnectedOnTop());
    EXPECT_TRUE (four.getButton (3).isConnectedOnTop() && ! four.getButton (3).isConnectedOnBottom());
}

TEST_F (FxDistortionPanels, SelectorWritesOnceFollowsAfterQuietAndNeverPastItsSegments)
{
    auto& panel = add<FX_ClipperPnl> (clipper);
    auto& selector = *selectorOf (panel);
    const auto h0 = juce::Identifier (panel.head + "h0");
    // Lets the follow-up of the binding pass first, so the counter below sees only what the clicks
    // cause.
    runTimersDueWithin (150);
    undo.beginNewTransaction();

    // Counts the writes to this one property. It is created after the wait and before the first
    // click.
    PropertyWrites writes (panel.unitTree, h0);
    selector.getButton (0).triggerClick();
    runTimersDueWithin (5);
    EXPECT_EQ (writes.count, 0) << "the lit segment writes nothing";
    selector.getButton (1).triggerClick();
    runTimersDueWithin (5);
    // One click gives one write, although the selector also follows the property it has just
    // changed. A second write here would put an extra step into the undo history.
    EXPECT_EQ (writes.count, 1);
    EXPECT_EQ (selector.getLitButton(), 1);
    undo.undo();
    runTimersDueWithin (150);
    EXPECT_EQ (selector.getLitButton(), 0) << "an undo lights its segment";

    // The value 7 lies past the four segments, so the last one, index 3, has to be lit.
    panel.unitTree.setProperty (h0, 7.0, nullptr);
    runTimersDueWithin (150);
    EXPECT_EQ (selector.getLitButton(), 3) << "a stored value past the segments lights the last";
    // The bound slider puts a value outside its range back into it, in the tree too.
    panel.unitTree.setProperty (h0, -2.0, nullptr);
    runTimersDueWithin (150);
    EXPECT_EQ ((double) panel.unitTree[h0], 0.0);
    EXPECT_EQ (selector.getLitButton(), 0);

    // A burst follows once, 100 ms after its last change.
    panel.unitTree.setProperty (h0, 1.0, nullptr);
    // The second change at 50 ms restarts the wait, so the selector follows at 150 ms and must
    // still show 0 at 120 ms. If the wait were not restarted, segment 1 would already be lit at
    // 100 ms. The run after this takes the time past 150 ms, and only the last value, 2, is shown.
    runWhenDue ({ { 50, [&] { panel.unitTree.setProperty (h0, 2.0, nullptr); } },
                  { 120, [&] { EXPECT_EQ (selector.getLitButton(), 0); } } });
    runTimersDueWithin (100);
    EXPECT_EQ (selector.getLitButton(), 2);
}

TEST_F (FxDistortionPanels, ABindingLightsTheStoredModeClampedIntoItsSegments)
{
    struct Row
    {
        int fxId;
        const char* property;
        double stored;
        int lit;
    };
    // The clipper has four segments and the other two units three, so values past the end light 3
    // and 2. A negative value lights the first segment, and 2.7 lights 2.
    const Row rows[] { { clipper, "F_E1_h0", 7.0, 3 }, { odDist, "F_E2_f0", 2.7, 2 }, { odDist, "F_E2_f0", 5.0, 2 },
                       { odDist, "F_E2_f0", -1.0, 0 }, { odDist, "F_E2_f0", 1.0, 1 }, { pulseMod, "F_E4_i0", 2.7, 2 } };
    for (const auto& row : rows)
    {
        // Called by hand so that each row starts from an empty rack. Otherwise the unit of the row
        // before would still be there when the next one is appended.
        SetUp();
        // The first five characters of the property name, such as F_E1_ from F_E1_h0, are the type
        // of the unit's tree.
        juce::ValueTree unit (juce::String (row.property).substring (0, 5));
        unit.setProperty (row.property, row.stored, nullptr);
        // The stored unit must be in the tree before the panel is added, so that the panel binds
        // to it instead of writing its defaults.
        fxTree().appendChild (unit, nullptr);
        auto& selector = *selectorOf (add (row.fxId));
        EXPECT_EQ (selector.getLitButton(), row.lit) << row.property << ' ' << row.stored;
        // The lit button and the remembered index are separate state and must agree, or the next
        // click could be judged against the wrong segment.
        EXPECT_EQ (selector.currentIndex, row.lit) << row.property << ' ' << row.stored;
    }
}

//==============================================================================
TEST_F (FxDistortionPanels, AUnitStoredOffHasItsControlsDisabledAfterItsRefresh)
{
    for (int fxId : panelIds)
    {
        auto& panel = add (fxId);
        // The power is stored in the tree without touching the power button, so the disabled look
        // has to come from the stored state when the panels are bound again.
        panel.unitTree.setProperty (panel.head + "a0", 0, nullptr);
    }
    // Bound anew to the stored units, as a loaded state does.
    content().saveRackState();
    content().recallModuleState();
    // The wait goes beyond the 500 ms after which the compressor draws its first curve, so a late
    // refresh that enabled something again would be seen.
    runTimersDueWithin (550);

    for (const auto& row : textRows)
    {
        // The panel is looked up again because the recall may have replaced it, so references from
        // the loop above must not be used here.
        auto& panel = *content().findPanel (row.fxId);
        EXPECT_FALSE (findSlider (panel, row.control)->isEnabled()) << row.fxId << ' ' << row.control;
        EXPECT_FALSE (panel.ctrlSeqTarget.isEnabled()) << row.fxId;
        // These three stay usable while the unit is off, otherwise it could not be switched on,
        // minimised or told apart in the rack.
        for (auto* c : std::initializer_list<juce::Component*> { &panel.titleLabel, &panel.powerButton, &panel.minimizeButton })
            EXPECT_TRUE (c->isEnabled()) << row.fxId;
    }

    auto& compressor = dynamic_cast<FX_CompPnl&> (*content().findPanel (comp));
    EXPECT_FALSE (compressor.display.isVisible());
    EXPECT_FALSE (compressor.makeupButton.isEnabled());
    auto& clip = dynamic_cast<FX_ClipperPnl&> (*content().findPanel (clipper));
    EXPECT_FALSE (clip.modeSelector.isEnabled());
    EXPECT_FALSE (clip.knobLabels[0].isEnabled());
    EXPECT_FALSE (clip.filterLabels[1].isEnabled());
    EXPECT_FALSE (clip.curvePath.isVisible());
    // The axes stay visible while the curve is hidden, so the empty picture keeps its frame.
    EXPECT_TRUE (clip.axisPath.isVisible());

    clip.powerButton.setToggleState (true, juce::sendNotification);
    runTimersDueWithin (20);
    EXPECT_TRUE (clip.knobs[2].isEnabled());
    EXPECT_TRUE (clip.curvePath.isVisible());
}

TEST_F (FxDistortionPanels, InitializeWritesTheDefaultsInOrderAndExcludesTheSlots)
{
    auto& panel = add<FX_ClipperPnl> (clipper);
    // A mode and one slot property are moved off their defaults first, so a reset that skipped
    // them would be noticed.
    panel.unitTree.setProperty (panel.head + "h0", 3.0, nullptr);
    panel.unitTree.setProperty (panel.head + "c2", 0.5, nullptr);
    panel.initialize();
    const std::pair<const char*, double> expected[] { { "0", 0 },  { "a0", 1 }, { "z0", 0 },   { "f0", 0 },
                                                      { "g0", 1 }, { "h0", 0 }, { "c0", 0 },   { "c2", 0 },
                                                      { "d0", 0.5 }, { "e0", 1 }, { "e4", 0 } };
    for (const auto& [suffix, value] : expected)
    {
        const auto stored = panel.unitTree[panel.head + suffix];
        // The comparison below casts to double and would accept an integer as well, so the stored
        // type is checked on its own.
        EXPECT_TRUE (stored.isDouble()) << suffix;
        EXPECT_EQ ((double) stored, value) << suffix;
    }
}

TEST_F (FxDistortionPanels, ThePulseModulatorsInitializeKeepsItsRectifier)
{
    auto& panel = add<FX_PulseModPnl> (pulseMod);
    // The click puts the selector itself on the third segment, and the last check of this test
    // needs it still to be there after initialize.
    panel.rectSelector.getButton (2).triggerClick();
    runTimersDueWithin (5);
    // Emptying the unit makes the number of properties afterwards tell how many initialize writes.
    // Only the rectifier is put back, so 30 written properties and this one make 31.
    panel.unitTree.removeAllProperties (nullptr);
    panel.unitTree.setProperty (panel.head + "i0", 2.0, nullptr);
    panel.initialize();
    EXPECT_EQ (panel.unitTree.getNumProperties(), 31) << "30 written, and the rectifier";
    EXPECT_EQ ((double) panel.unitTree[panel.head + "i0"], 2.0);
    // The expected values are floats widened to double, because the exact comparison would fail
    // against the double literals 0.1033 and 0.8.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "j0"], (double) 0.1033f);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "e0"], (double) 0.8f);
    runTimersDueWithin (150);
    EXPECT_EQ (panel.rectSelector.getLitButton(), 2);
}

TEST_F (FxDistortionPanels, BindingAnEmptyUnitLeavesItsRecordAsItWas)
{
    // The fields a never-opened editor leaves at the record's own initial values.
    const auto fields = [] (const FxDataHandler& d)
    {
        // The modes and switches are cast explicitly because a braced list does not allow the
        // narrowing from an integer, enum or bool to double. With everything as double, one
        // comparison covers the whole set, and the position in the list tells which field differs.
        return std::vector<double> { (double) d.clip.clipMode,        d.clip.hpCutoff,           d.clip.lpCutoff,
                                     d.clip.drive.value,              d.clip.outGain.value,      d.clip.mix.value,
                                     d.envShaper.attack.value,        d.envShaper.sustain.value, d.envShaper.mix.value,
                                     d.limiter.threshold.value,       d.limiter.release.value,   d.limiter.inGain.value,
                                     (double) d.lofi.crushMode,       d.lofi.hpCutoff,           d.lofi.lpCutoff,
                                     d.lofi.sampleRate.value,         d.lofi.bitDepth.value,     d.lofi.quality.value,
                                     d.lofi.mix.value,
                                     (double) d.odDist.distMode,      d.odDist.toneLow,          d.odDist.toneHigh,
                                     d.odDist.drive.value,            d.odDist.outGain.value,    d.odDist.mix.value,
                                     d.wavefolder.hpCutoff,           d.wavefolder.lpCutoff,     d.wavefolder.drive.value,
                                     d.wavefolder.outGain.value,      d.wavefolder.mix.value,
                                     d.pulseMod.hpCutoff,             d.pulseMod.lpCutoff,       d.pulseMod.amp.value,
                                     (double) d.pulseMod.rectMode,    d.pulseMod.pulseWidth.value, d.pulseMod.mix.value,
                                     (double) d.comp.autoGain,        d.comp.threshold.value,    d.comp.ratio.value,
                                     d.comp.outGain.value,            d.comp.mix.value,          d.comp.attack,
                                     d.comp.release,
                                     d.gate.threshold.value,          d.gate.ratio.value,        d.gate.attack,
                                     d.gate.release,
                                     d.ringMod.modFreq.value,         d.ringMod.lrOffset.value,  d.ringMod.mix.value,
                                     (double) d.clip.power,           (double) d.limiter.power,  (double) d.ringMod.ctrlSeqTrack };
    };
    // A default-constructed handler supplies the reference values, so the test needs no numbers of
    // its own when a default in a record changes.
    const FxDataHandler fresh;
    for (int fxId : panelIds)
        add (fxId);
    EXPECT_EQ (fields (editor.processor.fxDataHandler), fields (fresh));
}

TEST_F (FxDistortionPanels, InitializeWritesTheBindingDefaults)
{
    for (int fxId : panelIds)
    {
        auto& panel = add (fxId);
        // A deep copy is needed here. A second ValueTree handle would share the same data and be
        // emptied by the next line.
        auto bound = panel.unitTree.createCopy();
        // With nothing left in the tree, a default that initialize fails to write cannot be hidden
        // by the value from the binding.
        panel.unitTree.removeAllProperties (nullptr);
        panel.initialize();
        for (int i = 0; i < bound.getNumProperties(); ++i)
        {
            const auto name = bound.getPropertyName (i);
            // A property that initialize leaves out, such as the pulse modulator's "i0", is void
            // and reads as 0. It passes only as long as its binding default is 0 too.
            EXPECT_EQ ((double) panel.unitTree[name], (double) bound[name]) << name.toString();
        }
    }
}
} // namespace

/*
 * Builds the FORMANT panel's controls, ties them to the unit's tree and lays them out, with one of
 * two vowel views visible at a time. Small tables at the top hold letters, defaults and text
 * forms; prepareParams binds from them and vowelDefaults turns them into the list that initialize
 * writes. The Morph switch is the one state that reshapes the panel: morphFollower watches "g0"
 * and calls resized, and layOutContent then reads the toggle to choose the visible controls. Power
 * works separately, through poweredControls, and touches only enablement.
 */
#include "gui/fx/FX_VowelPnl.h"

#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

#include <cmath>
#include <iterator>

namespace
{
using VowelTheme = QoVorbel4_ColorTheme;

juce::String vowelPercent (double v) { return FxValueText::percentHalfEven (v); }

/** Smooth, Gain, Mix. */
const std::array<FxKnobRow, 3> vowelKnobRows { {
    { "Smooth", "Sets the smoothness of the vowel change", 'd', 0.5f, false, vowelPercent },
    { "Gain", "Sets the output gain", 'e', 0.5f, true, FX_VowelPnl::gainText },
    { "Mix", "Adjusts the mix balance", 'f', 1.0f, false, vowelPercent },
} };

// Shared by the binding in prepareParams and by vowelDefaults, so a change here moves both.
constexpr float vowelKnobDefault = 0.0f;
/** The three morph vowels start at A, E and O. */
constexpr float vowelBoxDefaults[] { 0.0f, 1.0f, 3.0f };
// The bindings use the whole suffix, while vowelDefaults takes only its first character as the
// letter; the order must match vowelBoxDefaults and vowelBoxes.
constexpr const char* vowelBoxSuffixes[] { "i0", "j0", "k0" };
// Whole steps only, one for each name in vowelName; the vowel knob and the three boxes share it.
const juce::NormalisableRange<double> vowelRange { 0.0, 4.0, 1.0 };

/** Defaults in the order initialize writes them: Morph, the character, the vowel knob, Smooth,
    Gain and Mix, the morph position, then the three morph vowels. */
std::vector<FxUnitDefaults::Control> vowelDefaults()
{
    // The last field is true for the controls that have modulation slots on this panel (c, d, e,
    // f, l) and false for the switch, the character and the vowel boxes.
    std::vector<FxUnitDefaults::Control> rows { { 'g', 0.0, false }, { 'h', 0.0, false }, { 'c', (double) vowelKnobDefault, true } };
    for (const auto& knob : vowelKnobRows)
        rows.push_back ({ knob.letter, (double) knob.defaultValue, true });
    rows.push_back ({ 'l', 0.0, true });
    for (size_t b = 0; b < std::size (vowelBoxDefaults); ++b)
        rows.push_back ({ vowelBoxSuffixes[b][0], (double) vowelBoxDefaults[b], false });
    return rows;
}

constexpr juce::uint32 vowelFrameColour = 0xff707070;

// Cuts the share to whole pixels, so rounding adds none: 0.43 of 150 is 64.5 and gives 64.
int vowelShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

FX_VowelPnl::FX_VowelPnl (int id, FxDataHandler& fxDataToUse)
    : FX_UnitPanelBase (id, fxDataToUse)
{
    const auto box = make.boxColour();
    setUnitIdentity (".fxformant", "FORMANT", 0.78f, 1.02f);

    // Added ahead of the controls below so that it lies behind them, and closed to the mouse
    // because it is only decoration.
    addAndMakeVisible (background);
    background.setFill (box);
    background.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (modeButton);
    make.boxedModPair (morphMods);

    for (size_t k = 0; k < captions.size(); ++k)
        make.label (captions[k], vowelKnobRows[k].caption, make.textColour(), 0.85f);
    captions[0].getProperties().set (QoLafProps::fontsize, 0.8);
    make.label (vowelLabel, "Vowel", make.textColour(), 0.95f);

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        make.knob (knobs[k], vowelKnobRows[k].caption, 0.65);
        knobs[k].valueSlider.setTooltip (vowelKnobRows[k].tooltip);
    }

    // The vowel knob: a framed number box with its two slots beside it, on the box colour.
    make.knob (vowelKnob, "Vowel", 0.65);
    auto& vowel = vowelKnob.valueSlider;
    vowelKnob.slotsBeside = 1;
    for (auto& slot : vowelKnob.slots)
    {
        slot.thumbColour = box.brighter (0.2f);
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, box.brighter (0.2f));
    }
    vowelKnob.setBgColor (box);
    vowelKnob.slotSizeFactor = 0.77f;
    // Runs after slotsBeside and slotSizeFactor are written, so that the knob lays itself out with
    // both.
    vowelKnob.resized();
    vowel.setTooltip ("Sets the vowel");
    vowel.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (vowelFrameColour));
    vowel.setColour (juce::Slider::textBoxBackgroundColourId, box);
    vowel.getProperties().set (QoLafProps::outline, 1);

    make.button (morphButton, "Morph", "Activate the vowel morph mode");
    morphButton.setLookAndFeel (&switchLook.get());
    morphButton.getProperties().set (QoLafProps::fontsize, 1.0);

    // Set before the loop, so that it is in place when make.slider builds the boxes.
    make.sliderFontSize = 0.81;
    for (auto& vowelBox : vowelBoxes)
    {
        make.slider (vowelBox, "Vowel", "Sets the vowel");
        // From 225 to 495 degrees clockwise from the top, a sweep of 270, which puts neighbouring
        // vowels 67.5 degrees apart; the last argument stops a drag at the ends.
        vowelBox.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
        vowelBox.setColour (juce::Slider::backgroundColourId, box);
        vowelBox.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (vowelFrameColour));
        vowelBox.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
        vowelBox.getProperties().set (QoLafProps::outline, 1);
    }

    addAndMakeVisible (morphSlider);
    morphSlider.setLookAndFeel (&morphLook.get());
    morphSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    morphSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    morphSlider.setColour (juce::Slider::backgroundColourId, box);
    morphSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    morphSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    make.setVelocityDrag (morphSlider);
    morphSlider.setTooltip ("Morphs the 3 vowels");

    // The list holds plain pointers to members, so it stays valid as long as the panel does. A new
    // control must be added here, or it stays enabled when the unit is switched off.
    for (auto& caption : captions)
        poweredControls.push_back (&caption);
    for (auto& knob : knobs)
        poweredControls.push_back (&knob);
    for (auto& vowelBox : vowelBoxes)
        poweredControls.push_back (&vowelBox);
    // The element type is spelled out because pointers to different classes give the compiler no
    // common type to deduce.
    for (auto* control : std::initializer_list<juce::Component*> { &vowelLabel, &vowelKnob, &modeButton, &morphButton,
                                                                   &morphSlider, &morphMods, &ctrlSeqTarget })
        poweredControls.push_back (control);
}

FX_VowelPnl::~FX_VowelPnl()
{
    // A component does not own its look, so both let go of the shared looks before the
    // SharedResourcePointer members release them.
    morphButton.setLookAndFeel (nullptr);
    morphSlider.setLookAndFeel (nullptr);
}

juce::String FX_VowelPnl::vowelName (double v)
{
    static const juce::StringArray names { "A", "E", "I", "O", "U" };
    // The cast cuts before the limit applies: 3.9 becomes 3 and reads "O", 7 is held to 4 and
    // reads "U".
    return names[juce::jlimit (0, names.size() - 1, (int) v)];
}

juce::String FX_VowelPnl::gainText (double v)
{
    // Works in tenths of a dB, with floor rather than a cast so that negative values also go down:
    // 0.7575 gives 51.5, cut to 51, and 0.4996 gives -0.08, cut to -1.
    const auto tenths = std::floor (std::fma (v, 200.0, -100.0));
    return juce::String (v > 0.5 ? "+" : "") + FxValueText::number (tenths * FxValueText::floatTenth) + " dB";
}

void FX_VowelPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Comes first, since the bindings below work on unitTree and head.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    vowelKnob.prepareParams (unitTree, attacher, head + "c", vowelKnobDefault, vowelRange, {});
    // Assigned after the binding, so that the letters replace any text function set while binding.
    vowelKnob.valueSlider.textFromValueFunction = vowelName;
    for (size_t k = 0; k < knobs.size(); ++k)
        vowelKnobRows[k].bind (knobs[k], unitTree, head, attacher);

    attacher.attachToButton (unitTree, head + "g0", false, morphButton, true);
    modeButton.prepareParams (unitTree, attacher, head + "h0");
    for (size_t b = 0; b < vowelBoxes.size(); ++b)
        attacher.attachToSlider (unitTree, head + vowelBoxSuffixes[b], vowelBoxDefaults[b], vowelRange, vowelBoxes[b]);
    // The slider binds to the full key "l0", while its modulation pair takes the bare letter, as
    // the vowel knob does with "c".
    attacher.attachToSlider (unitTree, head + "l0", 0.0f, { 0.0, 1.0 }, morphSlider);
    morphMods.prepareParams (unitTree, attacher, head + "l");
    for (auto& vowelBox : vowelBoxes)
        vowelBox.textFromValueFunction = vowelName;

    // Derived from the list that initialize writes, so a control added to vowelDefaults is covered
    // here too.
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, vowelDefaults());
    setTrkCtrlSeqPrm (attacher);

    // The follower answers later changes of "g0"; the direct resized shows the right view for the
    // state just bound.
    morphFollower.follow (unitTree, head + "g0");
    resized();
    refreshPowerSoon();
}

void FX_VowelPnl::initialize()
{
    // Needs the tree from prepareParams. If Morph was on, writing its default changes "g0", and
    // the follower brings the single vowel knob back.
    FxUnitDefaults::write (unitTree, head, vowelDefaults());
}

void FX_VowelPnl::onoffButtonStateChange()
{
    // Leaves visibility alone, because layOutContent uses it to tell the two vowel views apart.
    const bool on = isOn();
    for (auto* control : poweredControls)
        control->setEnabled (on);
}

void FX_VowelPnl::resized()
{
    resizedGlobalItems();
    // While minimised, the content keeps its last bounds and visibility; a Morph change made
    // meanwhile shows at the next resized with the panel open.
    if (! minimizeButton.getToggleState())
        layOutContent (contentBounds);
}

void FX_VowelPnl::layOutContent (juce::Rectangle<int> content)
{
    // Sizes are cut shares of what is left, capped by that remainder, so a tiny panel yields zero
    // sizes rather than negative ones. For content 200 by 310 at the origin, m is 9, leaving an
    // area of 182 by 292.
    const int m = juce::jlimit (1, 12, vowelShare (0.03f, content.getHeight()));
    const int ax = content.getX() + m, ay = content.getY() + m;
    const int aw = juce::jmax (content.getWidth() - 2 * m, 0), ah = juce::jmax (content.getHeight() - 2 * m, 0);

    // The upper box: its header row, then the controls of the vowel mode.
    const int uH = juce::jmin (ah, vowelShare (0.43f, ah));
    // Takes a gap of 1 to 8 pixels off the upper share: with ah 292, uH is 125, the gap 7 and the
    // box 118 high.
    const int bH = uH - juce::jmin (uH, juce::jlimit (1, 8, vowelShare (0.06f, uH)));
    const int p = vowelShare (0.1f, bH);
    const int px = ax + p, py = ay + p, pw = juce::jmax (aw - 2 * p, 0), ph = juce::jmax (bH - 2 * p, 0);

    const int rH = juce::jmin (ph, vowelShare (0.28f, ph));
    const int s = vowelShare (0.02f, pw);
    const int rw = juce::jmax (pw - 2 * s, 0), rx = px + s;
    const int sW = juce::jmin (rw, vowelShare (0.41f, rw));
    morphButton.setBounds (rx + rw - sW, py, sW, rH);
    const int L = rw - sW;
    vowelLabel.setBounds (rx, py, L - juce::jmin (L, vowelShare (0.1f, L)), rH);

    // Set on each layout, so the two views, which share the space under the header row, cannot
    // both be visible.
    const bool morph = morphButton.getToggleState();
    for (auto& vowelBox : vowelBoxes)
        vowelBox.setVisible (morph);
    morphSlider.setVisible (morph);
    morphMods.setVisible (morph);
    vowelKnob.setVisible (! morph);

    const int qy = py + rH, qh = ph - rH;
    if (morph)
    {
        const int t = juce::jmin (qh, vowelShare (0.22f, qh));
        const int sy = qy + t;
        const int pW = juce::jmin (pw, vowelShare (0.18f, pw));
        // The right-hand strip pW goes to the modulation slots and sa to the boxes and slider:
        // with pw 160 they are 28 and 132.
        const int sa = pw - pW, sh = qh - t;
        const int sb = juce::jmin (sh, vowelShare (0.62f, sh));
        const int hS = sb - juce::jmin (sb, vowelShare (0.2f, sb));
        const int wS = vowelShare (0.19f, sa);
        vowelBoxes[0].setBounds (px, sy, wS, hS);
        // Centred on half of sa, so the three boxes stand at the start, middle and end of the
        // slider's width.
        vowelBoxes[1].setBounds (px + sa / 2 - wS / 2, sy, wS, hS);
        vowelBoxes[2].setBounds (px + sa - wS, sy, wS, hS);
        morphSlider.setBounds (px, sy + sb, sa, sh - sb);
        const int q = juce::jmin (pW, vowelShare (0.3f, pW));
        morphMods.setBounds (px + pw - pW + q, sy, pW - q, sh);
    }
    else
    {
        const int t = juce::jmin (qh, vowelShare (0.32f, qh));
        const int r = qh - t;
        const int e = vowelShare (0.1f, pw);
        vowelKnob.setBounds (px + e, qy + t, juce::jmax (pw - 2 * e, 0), juce::jmax (r - juce::jmin (r, vowelShare (0.08f, r)), 0));
    }

    // The lower block: the vowel character in its box, then the knob row. Both heights are
    // measured from the upper box.
    const int ly = ay + uH, lh = ah - uH;
    // Capped by lh, because a share of the upper box need not fit into the space below it.
    const int mH = juce::jmin (lh, vowelShare (0.41f, bH));
    juce::Path boxes;
    boxes.addRoundedRectangle ((float) ax, (float) ay, (float) aw, (float) bH, 2.0f);
    boxes.addRoundedRectangle ((float) ax, (float) ly, (float) aw, (float) mH, 2.0f);
    background.setPath (boxes);
    const int v = juce::jlimit (1, 8, vowelShare (0.13f, mH));
    // One pixel in on each side, keeping the button off the box's edge; the jmax keeps the width
    // from going negative when aw is below 2.
    modeButton.setBounds (ax + 1, ly + v, juce::jmax (aw, 2) - 2, juce::jmax (mH - 2 * v, 0));

    const int g2 = juce::jmin (lh - mH, vowelShare (0.25f, mH));
    const int g3 = juce::jmin (lh - mH - g2, juce::jlimit (1, 12, vowelShare (0.009f, bH)));
    const int ky = ly + mH + g2 + g3, kh = lh - mH - g2 - g3;
    const int ka = juce::jmin (kh, vowelShare (0.99f, kh));
    const int kW = vowelShare (0.31f, aw), sp = vowelShare (0.03f, aw);
    // Centres the row. Three knobs and two gaps take at most 0.99 of aw, so the remainder is not
    // negative: with aw 182, knobs of 56 and gaps of 5 leave 4, and the row starts 2 pixels in.
    const int x0 = ax + (int) ((double) (aw - 2 * sp - 3 * kW) * 0.5);
    const int lr = juce::jmin (ka, vowelShare (0.28f, ka));
    // The caption is shorter than its row lr by 1 to 8 pixels, which leaves a gap above the knob.
    const int lH = lr - juce::jmin (lr, juce::jlimit (1, 8, vowelShare (0.1f, lr)));
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const int x = x0 + (int) k * (kW + sp);
        captions[k].setBounds (x, ky, kW, lH);
        knobs[k].setBounds (x, ky + lr, kW, ka - lr);
    }
}

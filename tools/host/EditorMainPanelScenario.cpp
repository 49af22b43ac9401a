#include "EditorMainPanelScenario.h"

#include "DemoState.h"
#include "EditorCommands.h"
#include "EditorFxSteps.h"
#include "HostedState.h"
#include "PluginLoader.h"
#include "ScreenProbe.h"
#include "ShownEditor.h"
#include "XScreen.h"
#include "support/RackOrderText.h"

#include <iostream>
#include <optional>

namespace
{
using EditorFxSteps::hostValue;
using EditorFxSteps::report;
using ScreenProbe::settle;
constexpr const char* scenario = "mainpanel";

// Places in the editor at 1160 x 760 (editor coordinates): the filter-type buttons (SVF first,
// 63 apart), the filter's pan knob, the crossover page's LOW "M", the top bar's preset name, Undo
// and Redo, the modulation rack's first three unit places (an LFO is 125 wide, 142 apart), the
// row through the FX rack's unit bodies and the control-sequencer strip's pattern preview.
const juce::Point<int> firstTypeButton (99, 61);
constexpr int typeButtonStep = 63;
const juce::Point<int> panKnob (805, 149);
const juce::Point<int> lowMuteSwitch (113, 320);
const juce::Point<int> presetNameButton (554, 18);
const juce::Point<int> undoButton (321, 18), redoButton (357, 18);
const juce::Rectangle<int> firstModUnit (54, 374, 125, 158);
constexpr int modUnitStep = 142;
constexpr int fxUnitRow = 660, minUnitBodyWidth = 100;
const juce::Colour fxUnitBody (0xff4e4e4e);
const juce::Rectangle<int> patternPreview (875, 135, 172, 151);
// The pop-up menus' background, and the preset menu's rows (0.035 of the editor's height).
const juce::Colour menuBackground (0xff252525);
constexpr int presetMenuItemHeight = 26;
// How long the top bar waits to enable Undo after a change (it polls the undo state each second).
constexpr int undoPollMs = 1300;

// The types and modulators of the saved state and of the preset.
constexpr int formantType = 4, dualType = 2, crossoverType = 3;
constexpr int plateReverbFx = 31;

/** A property of the filter section's tree in the state the host saves. */
juce::String filterProperty (juce::AudioProcessor& plugin, const char* id)
{
    EditorFxSteps::runBlock (plugin);
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    auto document = hostedstate::document (state);
    auto* filter = document != nullptr ? hostedstate::findTag (*document, "filtermain") : nullptr;
    return filter != nullptr ? filter->getStringAttribute (id, "(none)") : juce::String ("(no filtermain)");
}

/** What the sections show, read from the screen. */
struct Shown
{
    int litType = -1;  ///< the filter-type button lit
    int modUnits = 0;  ///< modulator places filled, of the first three
    int fxUnits = 0;   ///< FX units besides the main filter
    int patternInk = 0; ///< bright pixels of the sequencer's pattern preview

    juce::String toString() const
    {
        return "type " + juce::String (litType) + ", " + juce::String (modUnits) + " modulators, " + juce::String (fxUnits)
               + " FX units, pattern ink " + juce::String (patternInk);
    }
};

float brightShare (const juce::Image& image, float threshold)
{
    int bright = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            bright += image.getPixelAt (x, y).getBrightness() > threshold ? 1 : 0;
    return (float) bright / (float) juce::jmax (1, image.getWidth() * image.getHeight());
}

Shown readSections (juce::Component& editor)
{
    const auto image = XScreen::grab (editor.getScreenBounds());
    Shown shown;
    if (! image.isValid())
        return shown;

    // The lit type button is the brightest on average (the others show light text on dark).
    auto brightest = 0.0f;
    for (int type = 0; type < 6; ++type)
    {
        const auto centre = firstTypeButton + juce::Point<int> (type * typeButtonStep, 0);
        const auto b = brightShare (image.getClippedImage (juce::Rectangle<int> (40, 12).withCentre (centre)), 0.6f);
        if (b > brightest)
        {
            brightest = b;
            shown.litType = type;
        }
    }
    for (int unit = 0; unit < 3; ++unit)
        shown.modUnits += brightShare (image.getClippedImage (firstModUnit.translated (unit * modUnitStep, 0)), 0.2f) > 0.5f ? 1 : 0;

    // An FX unit's body is a wide run of its panel colour (the main filter's is darker).
    for (int x = 0, run = 0; x < image.getWidth(); ++x)
    {
        run = image.getPixelAt (x, fxUnitRow) == fxUnitBody ? run + 1 : 0;
        shown.fxUnits += run == minUnitBodyWidth ? 1 : 0;
    }
    shown.patternInk = juce::roundToInt (brightShare (image.getClippedImage (patternPreview), 0.45f)
                                         * (float) patternPreview.getWidth() * (float) patternPreview.getHeight());
    return shown;
}

/** The saved state: the formant type, LFOs 1 to 3 (a rack token is (ModId + 1) x 10, plus 1 when
    minimised), the filter and three FX units, a drawn pattern and the control sequencer on. */
bool savedState (juce::XmlElement& document)
{
    if (! demostate::apply (document))
        return false;
    document.setAttribute ("A0_e0", formantType);
    return hostedstate::setRackText (document, "MOD:10 20 30");
}

/** The preset written into the preset folder: the dual type, one modulator, the filter and a
    plate reverb, another pattern. */
bool writePreset (juce::AudioProcessor& plugin, const juce::File& file)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    auto document = hostedstate::document (state);
    if (document == nullptr || ! demostate::apply (*document))
        return false;
    document->setAttribute ("A0_e0", dualType);
    auto* fx = hostedstate::findTag (*document, "fxmain");
    auto* pattern = hostedstate::findTag (*document, "gridptrn1");
    if (fx == nullptr || pattern == nullptr || ! hostedstate::setRackText (*document, "MOD:10"))
        return false;
    fx->setAttribute ("F_Z0_b0", rackorder::fxOrderText ({ 0, plateReverbFx }));
    pattern->setAttribute ("G1", "2_0_16");
    file.getParentDirectory().createDirectory();
    return file.replaceWithText (document->toString());
}

/** The first point from start along step (at most limit steps) showing colour. */
std::optional<juce::Point<int>> findColour (juce::Point<int> start, juce::Point<int> step, int limit, juce::Colour colour)
{
    for (int i = 0; i <= limit; ++i)
        if (ScreenProbe::pixelAt (start + step * i) == colour)
            return start + step * i;
    return {};
}

/** Picks the only preset of the only sub-folder from the top bar's preset menu: the menu opens
    below the preset name, the folder's row opens its submenu to the right when hovered. */
bool pickPresetFromMenu (juce::Component& editor)
{
    const auto origin = editor.getScreenPosition();
    XScreen::click (origin + presetNameButton);
    settle (700);
    const auto top = findColour (origin + presetNameButton + juce::Point<int> (0, 10), { 0, 1 }, 60, menuBackground);
    if (! report (scenario, "preset menu", top.has_value(), "below the preset name"))
        return false;
    auto left = *top;
    while (ScreenProbe::pixelAt (left - juce::Point<int> (1, 0)) == menuBackground)
        left -= juce::Point<int> (1, 0);

    const juce::Point<int> folderRow (left.x + 30, top->y + 2 + presetMenuItemHeight / 2);
    XScreen::moveTo (folderRow);
    settle (700);
    // Right of the highlighted row, the first menu background lies in the submenu.
    const auto highlightEnd = findColour (folderRow, { 1, 0 }, 600, menuBackground);
    const auto sub = highlightEnd ? findColour (*highlightEnd + juce::Point<int> (40, 0), { 1, 0 }, 600, menuBackground)
                                  : std::optional<juce::Point<int>>();
    if (! sub.has_value())
        return report (scenario, "preset submenu", false, "hovering " + folderRow.toString());
    XScreen::moveTo ({ sub->x + 20, folderRow.y });
    settle (300);
    XScreen::click ({ sub->x + 20, folderRow.y });
    settle (1500);
    return true;
}

bool expectShown (juce::Component& editor, const char* what, int type, int modUnits, int fxUnits, bool patternDrawn)
{
    Shown shown;
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        shown = readSections (editor);
        if (shown.litType == type && shown.modUnits == modUnits && shown.fxUnits == fxUnits
            && (shown.patternInk > 20) == patternDrawn)
            break;
        settle (300);
    }
    return report (scenario, what,
                   shown.litType == type && shown.modUnits == modUnits && shown.fxUnits == fxUnits
                       && (shown.patternInk > 20) == patternDrawn,
                   shown.toString());
}

void click (juce::Point<int> editorPoint, juce::Component& editor)
{
    XScreen::click (editor.getScreenPosition() + editorPoint);
    settle (400);
}

/** The crossover page: the pan knob dragged, then LOW's "M" clicked; one Undo takes back the
    click and leaves the pan, the next takes back the pan, and Redo brings the pan again. */
bool undoOneGestureAtATime (juce::AudioPluginInstance& plugin, juce::Component& editor)
{
    const auto origin = editor.getScreenPosition();
    click (firstTypeButton + juce::Point<int> (crossoverType * typeButtonStep, 0), editor);
    const auto panBefore = hostValue (plugin, "Filter Pan");
    EditorFxSteps::drag (origin + panKnob, { 0, -60 });
    const auto panMoved = hostValue (plugin, "Filter Pan");
    click (lowMuteSwitch, editor);
    const auto muted = filterProperty (plugin, "A4_r0");
    auto ok = report (scenario, "pan moved, LOW muted", panMoved > panBefore + 0.05f && muted.getDoubleValue() == 1.0,
                      "Filter Pan " + juce::String (panBefore, 3) + " -> " + juce::String (panMoved, 3) + ", A4_r0 " + muted);

    settle (undoPollMs);
    click (undoButton, editor);
    const auto panAfterOne = hostValue (plugin, "Filter Pan");
    const auto mutedAfterOne = filterProperty (plugin, "A4_r0");
    ok &= report (scenario, "one Undo takes back the click only", mutedAfterOne.getDoubleValue() == 0.0 && std::abs (panAfterOne - panMoved) < 1.0e-4f,
                  "A4_r0 " + mutedAfterOne + ", Filter Pan " + juce::String (panAfterOne, 3));

    settle (undoPollMs);
    click (undoButton, editor);
    const auto panUndone = hostValue (plugin, "Filter Pan");
    settle (undoPollMs);
    click (redoButton, editor);
    const auto panRedone = hostValue (plugin, "Filter Pan");
    ok &= report (scenario, "Undo and Redo move the pan back and forth",
                  std::abs (panUndone - panBefore) < 1.0e-4f && std::abs (panRedone - panMoved) < 1.0e-4f,
                  "Filter Pan " + juce::String (panUndone, 3) + " then " + juce::String (panRedone, 3));
    return ok;
}
} // namespace

namespace EditorMainPanelScenario
{
int run (const juce::StringArray& args)
{
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]), 48000.0, 256, error);
    if (plugin == nullptr)
    {
        std::cerr << "error: " << error << "\n";
        return 1;
    }
    plugin->prepareToPlay (48000.0, 256);

    // The default preset folder of this HOME, with one sub-folder holding one preset.
    const auto presetFile = juce::File ("~/.local/share/Audio/Presets/Kelvorn/QO-Vorbel4/Scenario/Dual sweep.qovorb4");
    if (! writePreset (*plugin, presetFile) || ! hostedstate::loadEdited (*plugin, savedState))
    {
        std::cerr << "error: the state holds no trees to edit\n";
        return 1;
    }
    settle (300);

    auto ok = true;
    {
        const ShownEditor shown (*plugin);
        auto* editor = shown.getEditor();
        if (editor == nullptr)
            return 1;
        settle (1000); // the racks recall their units half a second after the editor opens
        ok &= editor->getWidth() == 1160;
        if (const auto out = args.indexOf ("--out"); out > 0 && out + 1 < args.size())
            EditorCommands::saveScreen (editor->getScreenBounds(), juce::File::getCurrentWorkingDirectory().getChildFile (args[out + 1]));

        ok &= expectShown (*editor, "saved state shown", formantType, 3, 3, true);
        ok &= undoOneGestureAtATime (*plugin, *editor);

        ok &= pickPresetFromMenu (*editor);
        ok &= expectShown (*editor, "preset shown", dualType, 1, 1, true);
        ok &= report (scenario, "preset reported", std::abs (hostValue (*plugin, "Filter Type") - 0.4f) < 1.0e-4f,
                      "Filter Type " + juce::String (hostValue (*plugin, "Filter Type"), 3));

        ok &= report (scenario, "main menu", EditorCommands::pickFromMainMenu (*editor, 0), "Initialize All Param Values");
        ok &= expectShown (*editor, "initialized", 0, 0, 0, false);
        ok &= report (scenario, "initialized as reported",
                      hostValue (*plugin, "Filter Type") < 1.0e-4f && std::abs (hostValue (*plugin, "Master In") - 0.5f) < 1.0e-4f,
                      "Filter Type " + juce::String (hostValue (*plugin, "Filter Type"), 3) + ", Master In "
                          + juce::String (hostValue (*plugin, "Master In"), 3));
        XScreen::moveTo (editor->getScreenPosition() + juce::Point<int> (1100, 700));
        settle (100);
    }
    plugin->releaseResources();
    return ok ? 0 : 1;
}
} // namespace EditorMainPanelScenario

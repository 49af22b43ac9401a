#include "EditorModRackScenario.h"

#include "HostedState.h"
#include "ShownEditor.h"
#include "PluginLoader.h"
#include "XScreen.h"

#include <iostream>

namespace
{
// Places at the design size 1160 x 760 (editor coordinates). The rack stands at (8, 369, 1145,
// 175); its content starts at (37, 370); a unit is its width factor times 166 wide (an LFO
// 125, a minimised unit 21), insert slots 9, with 4 between neighbours.
const juce::Rectangle<int> lfo1Area (54, 374, 125, 158);
const juce::Rectangle<int> xy2Area (196, 374, 21, 158);
const juce::Rectangle<int> thirdUnitArea (234, 374, 125, 158);
const juce::Point<int> thirdSlotCentre (225, 453);
const juce::Point<int> undoButtonCentre (320, 18);

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Share of the area's pixels that a unit has drawn over the dark rack background. */
float filledShare (juce::Component& editor, juce::Rectangle<int> area)
{
    const auto image = XScreen::grab (area + editor.getScreenPosition());
    if (! image.isValid())
        return -1.0f;
    int filled = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            filled += image.getPixelAt (x, y).getBrightness() > 0.2f ? 1 : 0;
    return (float) filled / (float) (image.getWidth() * image.getHeight());
}

juce::String rackText (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    auto document = hostedstate::document (state);
    auto* mod = document != nullptr ? hostedstate::findTag (*document, "modmain") : nullptr;
    return mod != nullptr ? mod->getStringAttribute ("M_Z0_b0") : juce::String ("(no modmain)");
}

bool check (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "modrack " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

/** The bounds (editor coordinates) of what changed between two grabs of the editor, in the rows
    above the insert slots' reach and right of the clicked slot: where the add menu opened. */
juce::Rectangle<int> changedArea (const juce::Image& before, const juce::Image& after, int leftLimit)
{
    int left = after.getWidth(), top = after.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = leftLimit; x < after.getWidth(); ++x)
            if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** The centre of the add menu's button in column 0, row 1 ("LFO" 2), for a menu of the given
    bounds, by the menu content's own layout. */
juce::Point<int> secondLfoButton (juce::Rectangle<int> menu)
{
    const auto W = menu.getWidth(), H = menu.getHeight();
    const auto m = juce::jmax ((int) (0.02 * H), 2);
    const auto innerW = W - 2 * m, innerH = H - 2 * m;
    const auto labelW = (int) ((float) innerW * 0.1f);
    const auto x0 = m + (int) ((innerW - 10 * labelW) * 0.5);
    const auto labelH = juce::jmin (innerH, (int) (0.08 * innerH));
    const auto gap = juce::jmin (innerH - labelH, (int) (0.1 * labelH));
    const auto remH = innerH - labelH - gap;
    const auto bh = (int) (0.1 * remH), gapY = (int) (0.02 * remH);
    const auto top = 2 * m + labelH + gap + (int) ((remH - 7 * gapY - 8 * bh) * 0.5);
    return menu.getPosition() + juce::Point<int> (x0 + labelW / 2, top + bh + gapY + bh / 2);
}

bool addSecondLfoWithThePointer (juce::Component& editor)
{
    const auto origin = editor.getScreenPosition();
    const auto before = XScreen::grab (editor.getScreenBounds());
    XScreen::click (origin + thirdSlotCentre);
    settle (700);
    const auto after = XScreen::grab (editor.getScreenBounds());
    if (! before.isValid() || ! after.isValid())
        return check ("add menu", false, "no display to read");

    // The slot itself shades while hovered; the menu reaches right of it.
    auto menu = changedArea (before, after, thirdSlotCentre.x + 10);
    if (menu.getWidth() < 200 || menu.getHeight() < 100)
        return check ("add menu", false, "nothing opened: changed " + menu.toString());
    const auto left = changedArea (before, after, 0).withTop (menu.getY()).withHeight (6);
    menu.setLeft (changedArea (before.getClippedImage (left), after.getClippedImage (left), 0).getX() + left.getX());

    const auto button = secondLfoButton (menu);
    check ("add menu", true, "at " + menu.toString() + ", clicking " + button.toString());
    XScreen::click (origin + button);
    settle (400);
    return true;
}
} // namespace

namespace EditorModRackScenario
{
int run (const juce::StringArray& args)
{
    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (bundle, 48000.0, 256, error);
    if (plugin == nullptr)
    {
        std::cerr << "error: " << error << "\n";
        return 1;
    }

    // A saved state whose rack holds LFO 1 and XY pad 2 minimised.
    if (! hostedstate::loadEdited (*plugin, [] (juce::XmlElement& document)
        {
            return hostedstate::setRackText (document, "MOD:10 181");
        }))
    {
        std::cerr << "error: the state holds no modulation tree\n";
        return 1;
    }

    const ShownEditor window (*plugin);
    auto* editor = window.getEditor();
    if (editor == nullptr)
        return 1;

    auto ok = check ("size", editor->getWidth() == 1160 && editor->getHeight() == 760,
                     juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()));

    // The rack recalls its units half a second after the editor opens; the undo history of the
    // load is cleared soon after.
    settle (1000);
    const auto lfo1 = filledShare (*editor, lfo1Area), xy2 = filledShare (*editor, xy2Area);
    const auto emptyBefore = filledShare (*editor, thirdUnitArea);
    ok &= check ("saved units shown", lfo1 > 0.5f && xy2 > 0.5f && emptyBefore < 0.1f,
                 "LFO1 " + juce::String (lfo1, 2) + ", XY2 minimised " + juce::String (xy2, 2) + ", after them "
                     + juce::String (emptyBefore, 2));

    if (ok && addSecondLfoWithThePointer (*editor))
    {
        const auto added = filledShare (*editor, thirdUnitArea);
        const auto text = rackText (*plugin);
        ok &= check ("unit added", added > 0.5f && text == "MOD:10 181 20",
                     "third place " + juce::String (added, 2) + ", saved rack \"" + text + "\"");

        // The top bar enables Undo at its next refresh of the undo state (every second).
        settle (1300);
        XScreen::click (editor->getScreenPosition() + undoButtonCentre);
        settle (500);
        const auto undone = filledShare (*editor, thirdUnitArea);
        const auto textAfterUndo = rackText (*plugin);
        ok &= check ("undo", undone < 0.1f && textAfterUndo == "MOD:10 181",
                     "third place " + juce::String (undone, 2) + ", saved rack \"" + textAfterUndo + "\"");
    }
    else
    {
        ok = false;
    }

    return ok ? 0 : 1;
}
} // namespace EditorModRackScenario

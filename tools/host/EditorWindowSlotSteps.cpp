#include "EditorWindowSlotSteps.h"

#include "HostedState.h"
#include "XScreen.h"

#include <functional>
#include <iostream>

namespace
{
/** A window's owner at the design size (editor coordinates): its flag in the saved state, its
    Open, and the area of a control it hides while its window is open (none for the grid). */
struct Owner
{
    const char* name;
    const char* tag;
    const char* flag;
    juce::Rectangle<int> openArea, hiddenArea;
};

// The step sequencer's bars and the shaper's display are the largest controls they hide. The
// grid's Open lies in the sequencer strip, which every open window covers.
const Owner steps { "step sequencer", "M_E0_", "M_E0_w0", { 245, 379, 35, 18 }, { 80, 394, 162, 66 } };
const Owner shaper { "shaper", "M_F0_", "M_F0_w0", { 478, 381, 25, 20 }, { 326, 380, 148, 66 } };
const Owner grid { "grid", "trigseq", "A6_a0", { 876, 139, 24, 31 }, {} };

// The sequencer strip's power, the top bar's Undo, the grid window's Close, and a place away
// from every control for the pointer to rest on.
const juce::Point<int> stripPower (884, 54);
const juce::Point<int> undoButton (321, 18);
const juce::Point<int> gridClose (1127, 328);
const juce::Point<int> restingPlace (700, 740);

// Shares of an area's pixels that change against the look with no window open: at most sameLook
// for a control shown again, at least hiddenControl for a hidden one. An Open is lit above litOpen
// (0.26 and more seen) and unlit below it: an unlit Open's outline may keep a trace of its last
// press (up to 0.05 seen).
constexpr float sameLook = 0.02f, litOpen = 0.12f, hiddenControl = 0.04f;

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Turns the message loop until condition holds, for at most ten seconds. */
bool waitFor (const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && ! condition(); ++i)
        settle (20);
    return condition();
}

/** Share of the pixels that differ between two grabs of one area. */
float changedShare (const juce::Image& before, const juce::Image& after)
{
    if (! before.isValid() || ! after.isValid() || before.getBounds() != after.getBounds())
        return 1.0f;
    int changed = 0;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x)
            changed += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
    return (float) changed / (float) (after.getWidth() * after.getHeight());
}

/** What an owner's areas show with no window open, to set later grabs against. */
struct Looks
{
    juce::Image open, hidden;
};
} // namespace

namespace EditorWindowSlotSteps
{
bool run (juce::AudioPluginInstance& plugin, juce::Point<int> origin)
{
    const auto savedFlag = [&plugin] (const Owner& o) { return hostedstate::savedAttribute (plugin, o.tag, o.flag); };
    const auto grab = [origin] (juce::Rectangle<int> area) { return area.isEmpty() ? juce::Image() : XScreen::grab (area + origin); };
    const auto click = [origin] (juce::Point<int> place)
    {
        XScreen::click (origin + place);
        settle (100);
        XScreen::moveTo (origin + restingPlace);
        settle (100);
    };

    // The sequencer on shows the strip's Open.
    click (stripPower);
    const Looks stepsLooks { grab (steps.openArea), grab (steps.hiddenArea) }, shaperLooks { grab (shaper.openArea), grab (shaper.hiddenArea) },
        gridLooks { grab (grid.openArea), {} };
    const auto looksOf = [&] (const Owner& o) -> const Looks& { return &o == &steps ? stepsLooks : &o == &shaper ? shaperLooks : gridLooks; };

    const auto openChange = [&] (const Owner& o) { return changedShare (looksOf (o).open, grab (o.openArea)); };
    const auto hiddenChange = [&] (const Owner& o) { return o.hiddenArea.isEmpty() ? 0.0f : changedShare (looksOf (o).hidden, grab (o.hiddenArea)); };
    const auto isOpen = [&] (const Owner& o)
    {
        return savedFlag (o) == "1" && openChange (o) > litOpen && (o.hiddenArea.isEmpty() || hiddenChange (o) > hiddenControl);
    };
    // The grid's Open is under the window that closed it, so only its flag tells.
    const auto isClosed = [&] (const Owner& o)
    {
        return savedFlag (o) == "0" && (&o == &grid || (openChange (o) < litOpen && hiddenChange (o) < sameLook));
    };
    const auto describe = [&] (const Owner& o)
    {
        return juce::String (o.flag) + " " + savedFlag (o) + ", " + o.name + "'s Open changed " + juce::String (openChange (o), 2)
               + ", its hidden control " + juce::String (hiddenChange (o), 2);
    };

    // Each step: what the pointer presses, the window that must be open after it, and the one it
    // must have closed through its owner. The grid's Open lies under the other windows, so the
    // grid comes back over them through the top bar's Undo of their opening.
    struct Step
    {
        const char* press;
        juce::Point<int> place;
        const Owner* opened;
        const Owner* closed;
    };
    const Step sequence[] = {
        { "grid's Open", grid.openArea.getCentre(), &grid, nullptr },
        { "shaper's Open", shaper.openArea.getCentre(), &shaper, &grid },
        { "Undo", undoButton, &grid, &shaper },
        { "step sequencer's Open", steps.openArea.getCentre(), &steps, &grid },
        { "Undo", undoButton, &grid, &steps },
        { "grid window's Close", gridClose, nullptr, &grid },
        { "step sequencer's Open", steps.openArea.getCentre(), &steps, nullptr },
        { "shaper's Open", shaper.openArea.getCentre(), &shaper, &steps },
        { "step sequencer's Open", steps.openArea.getCentre(), &steps, &shaper },
    };

    auto ok = true;
    for (const auto& step : sequence)
    {
        click (step.place);
        const auto held = waitFor ([&]
        {
            return (step.opened == nullptr || isOpen (*step.opened)) && (step.closed == nullptr || isClosed (*step.closed));
        });

        juce::StringArray detail;
        for (auto* o : { step.opened, step.closed })
            if (o != nullptr)
                detail.add (describe (*o));
        std::cout << "shaperstep " << step.press << " pressed: "
                  << (step.opened != nullptr ? juce::String (step.opened->name) + " window open" : juce::String())
                  << (step.opened != nullptr && step.closed != nullptr ? ", " : "")
                  << (step.closed != nullptr ? juce::String (step.closed->name) + " window closed" : juce::String())
                  << ": " << (held ? "ok" : "WRONG") << " (" << detail.joinIntoString ("; ") << ")\n";
        ok &= held;
    }
    return ok;
}
} // namespace EditorWindowSlotSteps

#include "EditorWindowSlotSteps.h"

#include "HostedState.h"
#include "XScreen.h"

#include <functional>
#include <iostream>

namespace
{
/** A window's owner at the design size (editor coordinates): its flag in the saved state, its
    Open, and the area of the controls it hides while its window is open (none for the grid). */
struct Owner
{
    const char* name;
    const char* tag;
    const char* flag;
    juce::Point<int> open;
    juce::Rectangle<int> openArea, hiddenArea;
};

const Owner steps { "step sequencer", "M_E0_", "M_E0_w0", { 262, 388 }, { 252, 380, 21, 17 }, { 30, 378, 210, 70 } };
const Owner shaper { "shaper", "M_F0_", "M_F0_w0", { 490, 391 }, { 480, 383, 21, 17 }, { 300, 378, 170, 80 } };
const Owner grid { "grid", "trigseq", "A6_a0", { 888, 154 }, { 878, 146, 21, 17 }, {} };

// The sequencer strip's power, and a place away from every control for the pointer to rest on.
const juce::Point<int> stripPower (884, 54);
const juce::Point<int> restingPlace (700, 740);
const juce::Point<int> gridClose (1127, 328);

// Shares of an area's pixels that change: at most this for the look with the window closed, at
// least these for a lit Open and for controls hidden.
constexpr float sameLook = 0.02f, litOpen = 0.05f, hiddenControls = 0.2f;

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

/** What an owner's areas show with its window closed, to set later grabs against. */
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
    const auto restPointer = [origin]
    {
        XScreen::moveTo (origin + restingPlace);
        settle (100);
    };

    // The sequencer on shows the strip's Open.
    XScreen::click (origin + stripPower);
    settle (300);
    restPointer();
    const Looks stepsClosed { grab (steps.openArea), grab (steps.hiddenArea) }, shaperClosed { grab (shaper.openArea), grab (shaper.hiddenArea) },
        gridClosed { grab (grid.openArea), {} };
    const auto looksOf = [&] (const Owner& o) -> const Looks& { return &o == &steps ? stepsClosed : &o == &shaper ? shaperClosed : gridClosed; };

    // Every order of two, one opening after another.
    const auto openChange = [&] (const Owner& o) { return changedShare (looksOf (o).open, grab (o.openArea)); };
    const auto hiddenChange = [&] (const Owner& o) { return o.hiddenArea.isEmpty() ? 0.0f : changedShare (looksOf (o).hidden, grab (o.hiddenArea)); };
    const auto isOpen = [&] (const Owner& o)
    {
        return savedFlag (o) == "1" && openChange (o) > litOpen && (o.hiddenArea.isEmpty() || hiddenChange (o) > hiddenControls);
    };
    const auto isClosed = [&] (const Owner& o) { return savedFlag (o) == "0" && openChange (o) < sameLook && hiddenChange (o) < sameLook; };

    auto ok = true;
    const Owner* last = nullptr;
    for (auto* next : { &grid, &shaper, &grid, &steps, &shaper, &steps, &grid })
    {
        XScreen::click (origin + next->open);
        settle (100);
        restPointer();
        const auto held = waitFor ([&] { return isOpen (*next) && (last == nullptr || isClosed (*last)); });

        juce::String detail;
        for (auto* o : { last, next })
            if (o != nullptr)
                detail << o->flag << " " << savedFlag (*o) << ", " << o->name << "'s Open changed " << juce::String (openChange (*o), 2)
                       << ", its hidden controls " << juce::String (hiddenChange (*o), 2) << "; ";
        std::cout << "shaperstep " << (last != nullptr ? juce::String (last->name) + " window closed by " : juce::String())
                  << next->name << " window opened: " << (held ? "ok" : "WRONG") << " (" << detail.dropLastCharacters (2) << ")\n";
        ok &= held;
        last = next;
    }

    // The grid window's Close leaves the place to the filter section again.
    XScreen::click (origin + gridClose);
    ok &= waitFor ([&] { return savedFlag (grid) == "0"; });
    return ok;
}
} // namespace EditorWindowSlotSteps

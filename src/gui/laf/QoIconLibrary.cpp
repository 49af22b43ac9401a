/*
 * Builds every icon path up front from one constant table and hands the results out by id. Each
 * row pairs an id and a name with a function that returns the path, either drawn by code or parsed
 * from SVG text. The constructor runs all these functions once and files each path under its id,
 * so later lookups are plain array reads. Names are not copied: they are read from the table by
 * position, which is why the row order matters as well as the ids.
 */
#include "gui/laf/QoIconLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/laf/QoDrawnIcons.h"
#include "gui/laf/QoMaterialIcons.h"
#include "gui/laf/QoPathGeometry.h"

namespace
{
// Parses SVG path text and keeps its coordinates as written, so the icon's bounds are whatever the
// outline itself covers, not the full design square.
juce::Path svg (const char* pathData)
{
    return juce::Drawable::parseSVGPath (pathData);
}

// A Material outline stretched onto the bounds its users place it by.
juce::Path svgIn (const char* pathData, juce::Rectangle<float> bounds)
{
    // Width and height are scaled independently, so the outline may change its proportions. For
    // svgAdd the plus spans 5 to 19 on both axes; placed in 0, 0, 8, 8 it shrinks by 8/14 and its
    // left edge moves from 5 to 0.
    return QoPathGeometry::placedIn (svg (pathData), bounds);
}

// One table row. The builder is a plain function pointer, so a lambda used here must not capture
// anything; the lambdas in the table exist to bind an argument, such as the path text or the step
// number, to a function that needs one.
struct IconSource
{
    // Selects the slot the built path is stored in, and must also equal the row's own position,
    // because nameOf finds the row by that number.
    QoIconId id;
    const char* name;
    juce::Path (*build)();
};

// One row per icon, in the order of QoIconId.
const IconSource iconSources[] = {
    { QoIconId::svgDown, "svgDown", QoDrawnIcons::triangleDown },
    { QoIconId::svgUp, "svgUp", QoDrawnIcons::triangleUp },
    { QoIconId::svgDuck, "svgDuck", QoDrawnIcons::duck },
    { QoIconId::infoSvgData, "infoSvgData", QoDrawnIcons::info },
    { QoIconId::svgMenuArrow, "svgMenuArrow", [] { return svg (QoMaterialIcons::svgMenuArrow); } },
    { QoIconId::svgModTarget, "svgModTarget", QoDrawnIcons::modTarget },
    { QoIconId::svgMetronome, "svgMetronome", QoDrawnIcons::metronome },
    { QoIconId::svgBack, "svgBack", [] { return svgIn (QoMaterialIcons::svgBack, { 6.15f, 2.5f, 10.96f, 19.01f }); } },
    { QoIconId::menuSvgData, "menuSvgData", QoDrawnIcons::menuBars },
    { QoIconId::arrowLeftSvgData, "arrowLeftSvgData", QoDrawnIcons::chevronLeft },
    { QoIconId::arrowRightSvgData, "arrowRightSvgData", QoDrawnIcons::chevronRight },
    { QoIconId::svgTrash, "svgTrash", [] { return svg (QoMaterialIcons::svgTrash); } },
    { QoIconId::svgDice, "svgDice", [] { return svg (QoMaterialIcons::svgDice); } },
    { QoIconId::svgCircleArrow, "svgCircleArrow", [] { return svg (QoMaterialIcons::svgCircleArrow); } },
    { QoIconId::svgRotData, "svgRotData", QoDrawnIcons::rotationArrow },
    { QoIconId::svgPhi, "svgPhi", [] { return svg (QoMaterialIcons::svgPhi); } },
    { QoIconId::svgExp, "svgExp", [] { return svg (QoMaterialIcons::svgExp); } },
    { QoIconId::svgSat, "svgSat", [] { return svgIn (QoMaterialIcons::svgSat, { 29.688f, -0.815f, 240.939f, 300.314f }); } },
    { QoIconId::svgSc2, "svgSc2", [] { return QoDrawnIcons::plug (true); } },
    { QoIconId::svgSc, "svgSc", [] { return QoDrawnIcons::plug (false); } },
    { QoIconId::svgInterpLin, "svgInterpLin", [] { return svgIn (QoMaterialIcons::svgInterpLin, { 1.0f, 8.0f, 22.0f, 12.0f }); } },
    { QoIconId::svgExtIn, "svgExtIn", [] { return svg (QoMaterialIcons::svgExtIn); } },
    { QoIconId::svgOpenNew, "svgOpenNew", [] { return svg (QoMaterialIcons::svgOpenNew); } },
    { QoIconId::svgClose, "svgClose", [] { return svg (QoMaterialIcons::svgClose); } },
    { QoIconId::svgConnect, "svgConnect", [] { return svg (QoMaterialIcons::svgConnect); } },
    { QoIconId::svgAdd, "svgAdd", [] { return svgIn (QoMaterialIcons::svgAdd, { 0.0f, 0.0f, 8.0f, 8.0f }); } },
    { QoIconId::svgCross, "svgCross", [] { return svg (QoMaterialIcons::svgCross); } },
    { QoIconId::svgInv, "svgInv", [] { return svg (QoMaterialIcons::svgInv); } },
    { QoIconId::svgPingPong, "svgPingPong", QoDrawnIcons::pingPong },
    { QoIconId::svgLeftArrow, "svgLeftArrow", [] { return svg (QoMaterialIcons::svgLeftArrow); } },
    { QoIconId::svgRightArrow, "svgRightArrow", [] { return svg (QoMaterialIcons::svgRightArrow); } },
    { QoIconId::svgPause, "svgPause", [] { return svg (QoMaterialIcons::svgPause); } },
    { QoIconId::svgRev, "svgRev", QoDrawnIcons::rewind },
    { QoIconId::svgRpt, "svgRpt", QoDrawnIcons::repeat },
    { QoIconId::svgTrig, "svgTrig", QoDrawnIcons::trigger },
    { QoIconId::undoSvgData, "undoSvgData", QoDrawnIcons::undo },
    { QoIconId::redoSvgData, "redoSvgData", QoDrawnIcons::redo },
    { QoIconId::onoffSvgData, "onoffSvgData", QoDrawnIcons::power },
    { QoIconId::panelShowSvgData, "panelShowSvgData", QoDrawnIcons::panelShow },
    { QoIconId::panelHideSvgData, "panelHideSvgData", QoDrawnIcons::panelHide },
    { QoIconId::modSvgData, "modSvgData", QoDrawnIcons::modNodes },
    { QoIconId::svgLock, "svgLock", [] { return svg (QoMaterialIcons::svgLock); } },
    { QoIconId::svgCategory, "svgCategory", [] { return svg (QoMaterialIcons::svgCategory); } },
    { QoIconId::svgMenu, "svgMenu", [] { return svg (QoMaterialIcons::svgMenu); } },
    { QoIconId::svgDel, "svgDel", QoDrawnIcons::deleteTag },
    { QoIconId::stepFlat, "flat", [] { return QoDrawnIcons::stepShape (0); } },
    { QoIconId::stepDown, "down", [] { return QoDrawnIcons::stepShape (1); } },
    { QoIconId::stepDownC, "downc", [] { return QoDrawnIcons::stepShape (2); } },
    { QoIconId::stepDownC2, "downc2", [] { return QoDrawnIcons::stepShape (3); } },
    { QoIconId::stepUp, "up", [] { return QoDrawnIcons::stepShape (4); } },
    { QoIconId::stepUpC, "upc", [] { return QoDrawnIcons::stepShape (5); } },
    { QoIconId::stepUpC2, "upc2", [] { return QoDrawnIcons::stepShape (6); } },
    { QoIconId::lpPath, "lpPath", QoDrawnIcons::lowPass },
    { QoIconId::bpPath, "bpPath", QoDrawnIcons::bandPass },
    { QoIconId::hpPath, "hpPath", QoDrawnIcons::highPass },
    { QoIconId::notchPath, "notchPath", QoDrawnIcons::notch },
    { QoIconId::lowShelfPath, "lowShelfPath", QoDrawnIcons::lowShelf },
    { QoIconId::bellPath, "bellPath", QoDrawnIcons::bell },
    { QoIconId::highShelfPath, "highShelfPath", QoDrawnIcons::highShelf },
};

// The array takes its size from its rows, so an enumerator added without a row, or a row without
// an enumerator, stops the build. Two swapped rows still pass here; the assertion in the
// constructor is what notices those.
static_assert (std::size (iconSources) == (size_t) QoIconId::count, "one row per icon");
} // namespace

QoIconLibrary::QoIconLibrary()
{
    for (const auto& source : iconSources)
    {
        // Checks in debug builds that the row sits at the index of its id. The paths would land in
        // the right slots even if rows were swapped, but nameOf would then return the wrong names.
        jassert (&source == &iconSources[(size_t) source.id]);
        icons[(size_t) source.id] = source.build();
    }
}

// Turns the number into an id by counting on from stepFlat, so the seven step enumerators must
// stay adjacent and in this order. Index 4 gives stepUp, 9 is held to 6 and gives stepUpC2, and -1
// gives stepFlat.
const juce::Path& QoIconLibrary::stepShape (int index) const
{
    return get ((QoIconId) ((int) QoIconId::stepFlat + juce::jlimit (0, numStepShapes - 1, index)));
}

// Needs no library instance, since it reads the constant table; the returned text is a literal
// that lives as long as the program. The id must be a real icon: count lies one past the last row.
const char* QoIconLibrary::nameOf (QoIconId id)
{
    return iconSources[(size_t) id].name;
}

#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

/** Every icon the look-and-feels draw, by the name its users know it by. Icons are placed by
    their bounds alone (control points included), so each is built in its own design units. */
enum class QoIconId
{
    // Labels and combo boxes
    svgDown, svgUp, svgDuck, infoSvgData, svgMenuArrow,
    // Knobs
    svgModTarget,
    // Shared by the button look-and-feels
    svgMetronome, svgBack, menuSvgData, arrowLeftSvgData, arrowRightSvgData, svgTrash, svgDice,
    svgCircleArrow, // also known as circleArrowSvgData: one array serves both names
    // Text buttons
    svgRotData, svgPhi, svgExp, svgSat, svgSc2, svgSc, svgInterpLin, svgExtIn, svgOpenNew, svgClose,
    svgConnect, svgAdd, svgCross, svgInv, svgPingPong, svgLeftArrow, svgRightArrow, svgPause, svgRev,
    svgRpt, svgTrig, undoSvgData, redoSvgData,
    // Icon buttons
    onoffSvgData, panelShowSvgData, panelHideSvgData, modSvgData, svgLock, svgCategory, svgMenu, svgDel,
    // Step shapes 0 to 6 in a 100 x 100 box, each the closed outline of a 3-unit stroke
    stepFlat, stepDown, stepDownC, stepDownC2, stepUp, stepUpC, stepUpC2,
    // Filter responses in a 100 x 100 box, open polylines with rounded corners, for stroking
    lpPath, bpPath, hpPath, notchPath, lowShelfPath, bellPath, highShelfPath,

    count
};

/** The icons, built once per process and shared through juce::SharedResourcePointer; holders
    copy a path before transforming it. [message thread] */
class QoIconLibrary
{
public:
    static constexpr int numIcons = (int) QoIconId::count;
    static constexpr int numStepShapes = 7;

    QoIconLibrary();

    const juce::Path& get (QoIconId id) const { return icons[(size_t) id]; }

    /** Step shape by number; numbers outside 0..6 are held to the nearest end. */
    const juce::Path& stepShape (int index) const;

    static const char* nameOf (QoIconId);

private:
    std::array<juce::Path, numIcons> icons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoIconLibrary)
};

#pragma once

/** SVG path data (24-unit design square) of the icons taken from Google's Material Icons.
    See QoMaterialIcons.cpp for the licence. */
namespace QoMaterialIcons
{
extern const char* const svgMenuArrow;
extern const char* const svgBack;
extern const char* const svgLeftArrow;
extern const char* const svgRightArrow;
extern const char* const svgTrash;
extern const char* const svgDice;
extern const char* const svgCircleArrow;
extern const char* const svgPhi;
extern const char* const svgExp;
extern const char* const svgSat;
extern const char* const svgInterpLin;
extern const char* const svgExtIn;
extern const char* const svgOpenNew;
extern const char* const svgClose;
extern const char* const svgConnect;
extern const char* const svgAdd;
extern const char* const svgCross;
extern const char* const svgInv;
extern const char* const svgPause;
extern const char* const svgLock;
extern const char* const svgCategory;
extern const char* const svgMenu;
} // namespace QoMaterialIcons

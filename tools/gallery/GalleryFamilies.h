#pragma once

#include <vector>

#include "GallerySheet.h"

/** One gallery page: its file name and the function that fills its sheet. To show a new
    look-and-feel family, write its fill function in a Gallery<Area>.cpp of its own (declared
    below) and add one row to the table at the end of GalleryFamilies.cpp. */
struct GalleryFamily
{
    const char* name;
    void (*fill) (GallerySheet&);
    /** Cell size and columns of the page, for families of large widgets. */
    int cellWidth = 150, cellHeight = 80, columns = 6;
};

const std::vector<GalleryFamily>& galleryFamilies();

// Fill functions written in their own files.
void fillTextButtons (GallerySheet&);
void fillModeButtons (GallerySheet&);
void fillOptionButtons (GallerySheet&);
void fillBarButtons (GallerySheet&);
void fillIconButtons (GallerySheet&);
void fillPictureButtons (GallerySheet&);
void fillKnobLooks (GallerySheet&);
void fillNumberBoxLooks (GallerySheet&);
void fillSliderLooks (GallerySheet&);
void fillTextLabelLooks (GallerySheet&);
void fillComboBoxLooks (GallerySheet&);
void fillMenuLooks (GallerySheet&);
void fillTabAndScrollbarLooks (GallerySheet&);
void fillWaveformLooks (GallerySheet&);
void fillTheme (GallerySheet&);
void fillGuiBase (GallerySheet&);
void fillModKnobs (GallerySheet&);
void fillEditorWindow (GallerySheet&);
void fillRackFrames (GallerySheet&);
void fillAddMenus (GallerySheet&);
void fillSelectors (GallerySheet&);
void fillStepSeqWindow (GallerySheet&);
void fillFilterDisplays (GallerySheet&);
void fillModRack (GallerySheet&);
void fillFilterSection (GallerySheet&);
void fillCtrlSeq (GallerySheet&);
void fillFxRack (GallerySheet&);
void fillTimeFxPanels (GallerySheet&);
void fillModUnits (GallerySheet&);
void fillShaperStepUnits (GallerySheet&);
void fillModPanels (GallerySheet&);
void fillModFxPanels (GallerySheet&);
void fillUtilityReverbPanels (GallerySheet&);
void fillDynDistPanels (GallerySheet&);
void fillFilterFxPanels (GallerySheet&);
void fillDelayPanels (GallerySheet&);

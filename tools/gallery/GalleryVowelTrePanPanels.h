#pragma once

#include "GalleryFxUnitPage.h"

/** The vowel and tremolo-pan panels on the filter FX page: each unit on, off and minimised, the
    vowel in morph mode, the tremolo-pan free and synced with its waveform display. */
void showVowelAndTrePanPanels (GalleryFxUnits::Page&);

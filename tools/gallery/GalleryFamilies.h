#pragma once

#include <vector>

#include "GallerySheet.h"

/** One gallery page: its file name and the function that fills its sheet. To show a new
    look-and-feel family, write its fill function in GalleryFamilies.cpp and add one row to the
    table there. */
struct GalleryFamily
{
    const char* name;
    void (*fill) (GallerySheet&);
};

const std::vector<GalleryFamily>& galleryFamilies();

// Fill functions written in their own files.
void fillTheme (GallerySheet&);
void fillGuiBase (GallerySheet&);
void fillModKnobs (GallerySheet&);

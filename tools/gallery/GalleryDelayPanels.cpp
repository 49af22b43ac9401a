// Gallery page of the six delay panels: each unit on, off and minimised, with ping-pong and its
// Swap, free time, a modulated knob and a switched-off section, bound to one rack tree as in the
// editor.

#include "GalleryFamilies.h"
#include "GalleryFxUnitPage.h"

#include "gui/fx/FX_FilterDLPnl.h"
#include "gui/fx/FX_GrnDLPnl.h"
#include "gui/fx/FX_MTapDLPnl.h"
#include "gui/fx/FX_ModDLPnl.h"
#include "gui/fx/FX_ResoDLPnl.h"
#include "gui/fx/FX_SmpDLPnl.h"

void fillDelayPanels (GallerySheet& sheet)
{
    GalleryFxUnits::Page page { sheet };
    page.host.setSize (1160, 760);

    auto& simple = page.add<FX_SmpDLPnl> (1);
    page.showStates ("SIMPLE DLY", simple);
    simple.unitTree.setProperty (simple.head + "d0", 1.0, nullptr);
    simple.unitTree.setProperty (simple.head + "h0", 0.0, nullptr);
    simple.unitTree.setProperty (simple.head + "n0", 1.0, nullptr);
    simple.unitTree.setProperty (simple.head + "l1", 1.0, nullptr);
    simple.unitTree.setProperty (simple.head + "l2", 0.6, nullptr);
    page.show ("SIMPLE DLY ping-pong, free time, xfb, FB modulated", simple, 350);

    auto& multiTap = page.add<FX_MTapDLPnl> (5);
    page.showStates ("MTAP DLY", multiTap);

    auto& mod = page.add<FX_ModDLPnl> (4);
    page.showStates ("MOD DLY", mod);

    auto& filter = page.add<FX_FilterDLPnl> (6);
    page.showStates ("FILTER DLY", filter);

    auto& reso = page.add<FX_ResoDLPnl> (3);
    page.showStates ("RESO DLY", reso);
    reso.unitTree.setProperty (reso.head + "t0", false, nullptr);
    page.show ("RESO DLY resonator off", reso);

    auto& grain = page.add<FX_GrnDLPnl> (2);
    page.showStates ("GRAIN DLY", grain);
    grain.unitTree.setProperty (grain.head + "y0", true, nullptr);
    grain.unitTree.setProperty (grain.head + "p0", 7.0, nullptr);
    page.show ("GRAIN DLY B, +7 st", grain);

    page.showMinimised (simple);
    page.showMinimised (grain);
}

// Gallery page of the five live-display modulator units (LFO, 2D LFO, random, envelope follower,
// XY pad) in the real editor's modulation rack: on, off, minimised, the LFO's extra column with a
// modulated knob, and each display fed with engine values. The editor is not on screen here, so
// the displays' live layers, which show only while their display is showing, are drawn over
// the snapshot where they stand.

#include "GalleryFamilies.h"
#include "GalleryEditorSession.h"

#include "gui/mod/Mod_EnvfPanel.h"
#include "gui/mod/Mod_LfoPanel.h"
#include "gui/mod/Mod_RndPanel.h"
#include "gui/mod/Mod_TwodLfoPanel.h"
#include "gui/mod/Mod_XyPanel.h"

#include <cmath>

namespace
{
struct Overlay
{
    const juce::Drawable& layer;
    const juce::Component& display;
};

juce::Image rackPicture (Plugin_MainPanel& panel, std::initializer_list<Overlay> overlays)
{
    const auto area = panel.getModRack().getBounds().expanded (4);
    auto image = panel.createComponentSnapshot (area);
    juce::Graphics g (image);
    for (const auto& o : overlays)
    {
        if (! o.display.isEnabled() || ! o.display.isVisible())
            continue;
        const auto origin = panel.getLocalPoint (&o.display, juce::Point<int>()) - area.getPosition();
        o.layer.draw (g, 1.0f, juce::AffineTransform::translation (origin.toFloat()));
    }
    return image;
}

template <typename Panel>
Panel& unitOf (Mod_CenterContent& content, int modId)
{
    return dynamic_cast<Panel&> (*content.findUnit (modId));
}
} // namespace

void fillModUnits (GallerySheet& sheet)
{
    GalleryEditorSession session;
    auto& processor = session.processor;
    auto& panel = session.panel();
    auto& content = panel.getModRack().getContent();
    auto& data = processor.modDataHandler;

    // The rack recalls its units once, half a second after the editor opens: after that, the
    // units built here stay.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (700);
    processor.modmain.setProperty (Mod_CenterContent::rackOrderId, "MOD:10 90 130 170 330 20 100", nullptr);
    content.recallModuleState();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (150);

    auto& lfo = unitOf<Mod_LfoPanel> (content, 0);
    auto& rnd = unitOf<Mod_RndPanel> (content, 8);
    auto& env = unitOf<Mod_EnvfPanel> (content, 12);
    auto& xy = unitOf<Mod_XyPanel> (content, 16);
    auto& twod = unitOf<Mod_TwodLfoPanel> (content, 32);

    // Engine values as a running rack would publish them.
    data.lfo[0].dispPos.store (0.3f);
    lfo.display.timerCallback (LfoWaveDispPanel::markerTimer);
    data.rnd[0].bipolar = true;
    for (int i = 0; i < 90; ++i)
    {
        data.rnd[0].dispPhase.store ((float) i * 0.013f + 0.001f);
        data.rnd[0].dispValue.store (0.5f + 0.4f * std::sin ((float) (i / 9) * 2.4f));
        data.envf[0].dispLevel.store (juce::jlimit (0.0f, 1.0f, std::exp (-0.12f * (float) (i % 30)) * 0.9f));
        rnd.display.updatePath();
        env.display.updatePath();
    }
    xy.unitTree.setProperty ("M_D0_c0", 0.7, nullptr);
    xy.unitTree.setProperty ("M_D0_d0", 0.3, nullptr);
    data.xy[0].dispX.store (0.62f);
    data.xy[0].dispY.store (0.4f);
    data.twodLfo[0].dispX.store (0.5f);
    data.twodLfo[0].dispY.store (0.7f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    xy.xyDispPanel.updatePath();
    twod.display.updateCirclePath();

    const auto live = [&]
    {
        return rackPicture (panel, { { lfo.display.getWave(), lfo.display }, { lfo.display.getMarker(), lfo.display },
                                     { rnd.display.getTraceLayer(), rnd.display }, { env.display.getTraceLayer(), env.display },
                                     { xy.xyDispPanel.getDot(), xy.xyDispPanel }, { xy.xyDispPanel.getCircle(), xy.xyDispPanel },
                                     { twod.display.getDot(), twod.display } });
    };
    sheet.addDrawing ("LFO1, RND1 (Bi), ENV1, XY1, 2DLFO1 live; LFO2 and RND2 added", fittedPicture (live()));

    lfo.unitTree.setProperty ("M_A0_z1", 1, nullptr);
    lfo.unitTree.setProperty ("M_A0_l1", 2, nullptr);
    lfo.unitTree.setProperty ("M_A0_l2", 0.6, nullptr);
    lfo.unitTree.setProperty ("M_A0_g0", 2, nullptr);
    lfo.unitTree.setProperty ("M_A0_l0", 0.25, nullptr);
    twod.unitTree.setProperty ("M_G0_s0", 2, nullptr);
    twod.unitTree.setProperty ("M_G0_l0", 0.4, nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    lfo.display.updatePath();
    sheet.addDrawing ("LFO1 Show (Phase modulated by LFO2, ramp), 2DLFO1 figure 2", fittedPicture (live()));

    rnd.powerButton.triggerClick();
    env.minimizeButton.triggerClick();
    twod.powerButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    sheet.addDrawing ("RND1 and 2DLFO1 off, ENV1 minimised", fittedPicture (live()));

}

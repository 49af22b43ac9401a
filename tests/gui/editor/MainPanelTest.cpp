/*
 * Pins down the geometry, stacking order and colours of the main panel at its design size, and how
 * they change while an editor window covers the upper row. Positions are read from component
 * bounds and from the paths of numbered background layers, and a rendered snapshot confirms the
 * colours that end up on screen. Opening a window hands its ownership to the panel, which swaps
 * the separate upper plates for a single one and restores them on closing. The numbers depend on
 * one another, so moving one section usually means changing several expectations.
 */
#include "gui/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using qoguitest::OpenEditor;

namespace
{
using R = juce::Rectangle<int>;
using F = juce::Rectangle<float>;

// Path bounds are floats, so each edge may be off by a hundredth of a pixel; what names the layer
// in a failure.
void expectNear (F actual, F expected, const char* what)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 0.01f) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), 0.01f) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.01f) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.01f) << what;
}

F layerBounds (Plugin_MainPanel& panel, int layer)
{
    return panel.getBgLayer (layer).getPath().getBounds();
}
} // namespace

TEST (MainPanel, LaysOutTheSectionsAndTheirPlacesAtTheDesignSize)
{
    OpenEditor open;
    auto& panel = *open.editor->getMainPanel();

    // The upper row leaves 10 pixels between sections: the filter ends at 7 + 846 = 853 and the
    // sequencer starts at 863, ends at 1059, and the master starts at 1069. It ends at 1154, which
    // is also the right edge of the window area, 7 + 1147.
    EXPECT_EQ (panel.getMenuPanel().getBounds(), R (292, 2, 576, 30));
    EXPECT_EQ (panel.getMasterPanel().getBounds(), R (1069, 37, 85, 318));
    EXPECT_EQ (panel.getTooltipPanel().getBounds(), R (1, 736, 1158, 23));
    EXPECT_EQ (panel.getFilterPanel().getBounds(), R (7, 37, 846, 318));
    EXPECT_EQ (panel.getCtrlSeqPanel().getBounds(), R (863, 37, 196, 318));
    EXPECT_EQ (panel.getModRack().getBounds(), R (8, 369, 1145, 175));
    EXPECT_EQ (panel.getFxRack().getBounds(), R (8, 554, 1145, 178));
    EXPECT_EQ (panel.getBgComp().getBounds(), R (0, 0, 1160, 760));
    EXPECT_EQ (panel.getAdvPanelArea(), R (7, 37, 1147, 318));
    EXPECT_NEAR (panel.getSectionPad(), 3.66f, 1.0e-5f);

    // Drawing order from the bottom.
    juce::StringArray order;
    // JUCE lists children from back to front. Known sections are recognised by address and the
    // rest by type, and an unexpected child shows up as "?".
    for (auto* child : panel.getChildren())
        order.add (child == &panel.getMasterPanel()    ? "master"
                   : child == &panel.getTooltipPanel() ? "tooltip"
                   : child == &panel.getMenuPanel()    ? "menu"
                   : child == &panel.getModRack()      ? "modrack"
                   : child == &panel.getCtrlSeqPanel() ? "ctrlseq"
                   : child == &panel.getTitlePath()    ? "title"
                   : child == &panel.getFilterPanel()  ? "filter"
                   : child == &panel.getFxRack()       ? "fxrack"
                   : dynamic_cast<QoBgComp*> (child)   ? "bg"
                   : dynamic_cast<juce::DrawableComposite*> (child) ? "layers" : "?");
    // The joined text must match as a whole, so an extra, missing or repeated child fails as well
    // as a changed order.
    EXPECT_EQ (order.joinIntoString (","), "bg,layers,title,filter,modrack,fxrack,master,ctrlseq,tooltip,menu");
}

TEST (MainPanel, BackgroundLayersAndHeaderTextsStandWhereTheyBelong)
{
    OpenEditor open;
    auto& panel = *open.editor->getMainPanel();

    expectNear (layerBounds (panel, 1), { 5.66f, 367.0f, 1148.68f, 179.0f }, "mod rack plate");
    expectNear (layerBounds (panel, 3), { 5.66f, 552.0f, 1148.68f, 182.0f }, "fx rack plate");
    expectNear (layerBounds (panel, 5), { 5.66f, 36.0f, 847.68f, 320.0f }, "filter plate");
    // The inner area is the plate drawn in by 2.24 on each side: 5.66 + 2.24 = 7.90, and 847.68 -
    // 4.48 = 843.20. The dividers end where it ends, at 80.84 + 272.92 = 353.76.
    expectNear (layerBounds (panel, 6), { 7.90f, 38.24f, 843.20f, 315.52f }, "filter inner");
    expectNear (layerBounds (panel, 7), { 861.66f, 36.0f, 197.68f, 320.0f }, "ctrl seq plate");
    expectNear (layerBounds (panel, 9), { 7.90f, 80.84f, 843.20f, 272.92f }, "dividers");
    expectNear (layerBounds (panel, 11), { 1069.90f, 38.24f, 82.20f, 315.52f }, "master inner");
    expectNear (layerBounds (panel, 12), { 863.90f, 38.24f, 193.20f, 28.40f }, "ctrl seq header");
    expectNear (layerBounds (panel, 14), { 870.21f, 129.97f, 180.58f, 162.05f }, "display well");
    EXPECT_EQ (panel.getBgLayer (12).getFill().colour, juce::Colour (0xff6b6b6b));
    // The leading 8c is the alpha, so the dividers are translucent and what lies beneath them
    // affects the colour seen on screen.
    EXPECT_EQ (panel.getBgLayer (9).getFill().colour, juce::Colour (0x8c121212));

    // Header texts: the title at the left, the maker at the right, nothing over the top bar.
    const auto text = panel.getTitlePath().getPath().getBounds();
    EXPECT_GE (text.getX(), 9.0f);
    EXPECT_LE (text.getRight(), 1151.0f);
    // The header strip runs from y = 2 to 32, the same span as the menu panel.
    EXPECT_GE (text.getY(), 2.0f);
    EXPECT_LE (text.getBottom(), 32.0f);

    // Renders the panel with its children, so every sampled point has to stay clear of controls;
    // moving one over a point changes the colour found there.
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (520, 60), juce::Colour (0xff4e4e4e));   // filter section, header between selector and mix
    EXPECT_EQ (image.getPixelAt (960, 200), juce::Colour (0xff1f1f1f));  // display well
    EXPECT_EQ (image.getPixelAt (960, 50), juce::Colour (0xff6b6b6b));   // ctrl seq header strip
    EXPECT_EQ (image.getPixelAt (400, 450), juce::Colour (0xff191b1c));  // mod rack plate
    EXPECT_EQ (image.getPixelAt (200, 1), juce::Colour (0xff303132));    // header background
    EXPECT_EQ (image.getPixelAt (3, 450), juce::Colour (0xff303132));    // outside the plates

    auto ink = 0;
    for (int y = 2; y < 32; ++y)
        for (int x = 9; x < 180; ++x)
            ink += image.getPixelAt (x, y) == juce::Colour (0xffc0c0c0) ? 1 : 0;
    // Antialiased edge pixels do not match the text colour, so the test asks for a minimum rather
    // than a fixed count: more than 50 of the 171 x 30 = 5130 pixels at the title's place.
    EXPECT_GT (ink, 50);
}

TEST (MainPanel, AnEditorWindowTurnsTheUpperRowIntoOnePlateUntilItCloses)
{
    OpenEditor open;
    auto& panel = *open.editor->getMainPanel();
    const auto modPlate = layerBounds (panel, 1);

    auto window = std::make_unique<juce::Component>();
    // Ownership moves to the panel in the next line, so this pointer is used only up to the
    // closing of the window.
    auto* shown = window.get();
    panel.openEditorWindow (Plugin_MainPanel::stepSeqWindow, std::move (window));
    EXPECT_EQ (shown->getBounds(), R (7, 37, 1147, 318));
    // The last child is drawn on top, so the window lies above the other children.
    EXPECT_EQ (panel.getChildren().getLast(), shown);
    auto& filterSection = panel.getFilterSection()->getFilterSectionComponent();
    EXPECT_FALSE (filterSection.isVisible()) << "the window covers the filter section's place";
    // The filter plate's layer is reused and widened to 1149.34, reaching x = 1155, while the
    // layers of the plates it replaces are emptied below.
    expectNear (layerBounds (panel, 5), { 5.66f, 36.0f, 1149.34f, 320.0f }, "upper row plate");
    EXPECT_FALSE (panel.getBgLayer (6).getPath().isEmpty());
    EXPECT_EQ (panel.getBgLayer (6).getFill().colour, juce::Colour (0xff121212));
    for (const auto layer : { 7, 8, 10, 11 })
        EXPECT_TRUE (panel.getBgLayer (layer).getPath().isEmpty()) << layer;

    // A new layout pass while the window is open must not bring the separate plates back.
    panel.resized();
    EXPECT_EQ (shown->getBounds(), R (7, 37, 1147, 318));
    expectNear (layerBounds (panel, 5), { 5.66f, 36.0f, 1149.34f, 320.0f }, "upper row plate after layout");

    panel.closeEditorWindow (Plugin_MainPanel::stepSeqWindow);
    EXPECT_EQ (panel.getEditorWindow (Plugin_MainPanel::stepSeqWindow), nullptr);
    EXPECT_TRUE (filterSection.isVisible());
    expectNear (layerBounds (panel, 5), { 5.66f, 36.0f, 847.68f, 320.0f }, "filter plate again");
    // Opening and closing affect the upper row; the rack plate below must be where it was at the
    // start.
    expectNear (layerBounds (panel, 1), modPlate, "mod rack plate unchanged");

    // Closing an empty slot still rebuilds the normal view.
    panel.closeEditorWindow (Plugin_MainPanel::trigSeqWindow);
    expectNear (layerBounds (panel, 7), { 861.66f, 36.0f, 197.68f, 320.0f }, "ctrl seq plate");
}

// The window reports from its own destructor whether it was still attached to a parent.
TEST (MainPanel, AWindowOpenWhenThePanelGoesLeavesItsChildrenFirst)
{
    struct Window : juce::Component
    {
        explicit Window (bool& hadParentToUse) : hadParent (hadParentToUse) {}
        // Runs before the Component base destructor, which would detach it from the parent anyway,
        // so it still sees the state in which the panel let it go.
        ~Window() override { hadParent = getParentComponent() != nullptr; }
        bool& hadParent;
    };

    // Starts as true so that the test also fails if the window is never destroyed. It is declared
    // outside the block because the destructor writes to it when the editor goes.
    auto hadParent = true;
    {
        OpenEditor open;
        open.editor->getMainPanel()->openEditorWindow (Plugin_MainPanel::trigSeqWindow, std::make_unique<Window> (hadParent));
    }
    EXPECT_FALSE (hadParent);
}

/*
 * Drives the preset bar of an advanced editor window: listing, stepping, loading, saving,
 * randomising and initialising. Most tests open a shaper window on a unit tree in a real editor,
 * with preset files in a scratch folder. A preset file names its attributes without the unit's
 * prefix, and loading writes them into the tree with it. Results are read back from the bar, the
 * shape editor, the tree and the saved XML. The last test puts the same bar into a step window.
 */
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/Shaper_AdvancedPanel.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"

#include <gtest/gtest.h>

namespace
{
/** A shaper window of unit 3 ("M_F2_") open in a real editor, its presets in a scratch folder. */
struct OpenShaperWindow
{
    // The main panel takes ownership of the window, so a raw pointer is kept for bar() and
    // shape(). It holds as long as that window stays open. The window is bound to the unit before
    // it is handed over.
    OpenShaperWindow()
    {
        rack.open.processor.modPresetLocation = folder.folder.getFullPathName();
        rack.modTree.appendChild (unit, nullptr);
        auto w = std::make_unique<Shaper_AdvancedPanel> (30, rack.open.processor.modDataHandler);
        window = w.get();
        window->prepareParams (unit, attacher);
        rack.open.editor->getMainPanel()->openEditorWindow (Plugin_MainPanel::shaperWindow, std::move (w));
    }

    juce::File write (const juce::String& relativePath, const juce::String& xml)
    {
        auto file = folder.folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (xml);
        return file;
    }

    ShaperEditCtrlPanel& bar() { return window->getPresetBar(); }
    ShapeEditPanel& shape() { return window->getShapeEditor(); }

    // The rack must be declared before the attacher, which is built with the address of the rack's
    // undo manager.
    qoguitest::ModRack rack;
    qoguitest::ScratchFolder folder;
    QoParamAttacher attacher { 57, &rack.undo };
    juce::ValueTree unit { "M_F2_" };
    Shaper_AdvancedPanel* window = nullptr;
};

// Three points of x, y and c, nine shape attributes in all, plus the name. In unit 3 the attribute
// c3 ends up as M_F2_s_c3.
const char* threePoints = "<editorvt x1=\"0\" y1=\"0.2\" c1=\"0.5\" x2=\"0.3\" y2=\"1\" c2=\"0\" x3=\"0.6\" y3=\"0.4\" c3=\"-0.5\" presetname=\"t\"/>";
} // namespace

TEST (ShapePresetBar, ListsSubFoldersFirstAndWalksAroundThem)
{
    OpenShaperWindow w;
    const auto b = w.write ("b.mshpr", threePoints).getFullPathName();
    const auto a = w.write ("A.mshpr", threePoints).getFullPathName();
    const auto c = w.write ("sub/c.mshpr", threePoints).getFullPathName();
    w.write ("other.txt", threePoints);
    // A link back up the tree is walked once.
    w.folder.folder.getChildFile ("sub").getChildFile ("loop").createSymbolicLink (w.folder.folder, true);

    // Walking and loading both work on the list built here, so it has to be built first. The
    // folder "sub" puts c ahead of A and b, other.txt drops out by its extension, and following
    // the link would list the same files again.
    const auto menu = w.bar().buildPresetList();
    EXPECT_EQ (w.bar().getPresetFiles(), (std::vector<juce::String> { c, a, b }));
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().text, "sub");
    ASSERT_NE (it.getItem().subMenu, nullptr);

    // The list is c, a, b, so b has index 2: one forward wraps to c at 0, one back returns to b,
    // and another gives a at 1.
    w.bar().currentPresetPath = b;
    w.bar().stepPreset (1);
    EXPECT_EQ (w.bar().currentPresetPath, c) << "> from the last wraps to the first";
    w.bar().stepPreset (-1);
    EXPECT_EQ (w.bar().currentPresetPath, b) << "< from the first wraps to the last";
    w.bar().stepPreset (-1);
    EXPECT_EQ (w.bar().currentPresetPath, a);
    EXPECT_EQ (w.shape().getCtrlPoints().size(), 3u) << "the preset was loaded";
    EXPECT_EQ ((double) w.unit.getChildWithName ("editorvt")["M_F2_s_c3"], -0.5);
    EXPECT_EQ (w.unit.getChildWithName ("editorvt")["M_F2_s_presetname"].toString(), "t");

    w.bar().currentPresetPath = {};
    w.bar().stepPreset (-1);
    EXPECT_EQ (w.bar().currentPresetPath, a) << "without a current preset < takes the one before the last";
}

TEST (ShapePresetBar, ReadsTheShapeOfAShaperUnitPresetOnly)
{
    OpenShaperWindow w;
    w.write ("unit.mshpr", "<Preset a0=\"0\" f0=\"0.3\" presetname=\"u\"><editorvt x1=\"0\" y1=\"0.5\" c1=\"0\" x2=\"0.5\" y2=\"0.1\" c2=\"0\"/></Preset>");
    w.bar().buildPresetList();
    w.bar().presetLoadHandler (0);
    const auto tree = w.unit.getChildWithName ("editorvt");
    // Six is x, y and c for two points. The name sits on the outer Preset element, so it does not
    // come along as a seventh property, and neither does the unit's own f0.
    EXPECT_EQ (tree.getNumProperties(), 6);
    EXPECT_EQ ((double) tree["M_F2_s_y2"], 0.1);
    EXPECT_FALSE (w.unit.hasProperty ("M_F2_f0"));
}

TEST (ShapePresetBar, SavesAsWithTheExtensionAndOverwritesInPlace)
{
    OpenShaperWindow w;
    w.bar().saveAsChosen (w.folder.folder.getChildFile ("x.txt"));
    const auto saved = w.folder.folder.getChildFile ("x.txt.mshpr");
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (w.bar().currentPresetPath, saved.getFullPathName());
    auto xml = juce::XmlDocument::parse (saved);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "editorvt");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "x.txt");
    EXPECT_TRUE (xml->hasAttribute ("x2"));

    // The extension is recognised in capitals too, so no second one is appended.
    w.bar().saveAsChosen (w.folder.folder.getChildFile ("Y.MSHPR"));
    EXPECT_TRUE (w.folder.folder.getChildFile ("Y.MSHPR").existsAsFile());

    // Saving as Y.MSHPR moved the current path there, so it is pointed back at the first file
    // before overwriting. The new shape may have another number of points, hence the comparison
    // with the tree: one attribute per property plus presetname.
    w.shape().randomize();
    w.bar().currentPresetPath = saved.getFullPathName();
    w.bar().savePreset (ShaperEditCtrlPanel::overwriteMode);
    xml = juce::XmlDocument::parse (saved);
    EXPECT_EQ (xml->getNumAttributes(), w.unit.getChildWithName ("editorvt").getNumProperties() + 1);
    EXPECT_EQ (saved.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.tmp").size(), 0);

    // An empty File stands for the cancelled dialog.
    w.bar().saveAsChosen ({});
    EXPECT_EQ (w.bar().currentPresetPath, saved.getFullPathName()) << "a cancelled dialog changes nothing";
}

TEST (ShapePresetBar, DiceRandomisesAndAPopupClickInitialises)
{
    OpenShaperWindow w;
    w.bar().diceButton.clicked (juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (w.bar().diceButton.popupClick, 1) << "Ctrl counts on every system";
    w.bar().diceButton.clicked (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (w.bar().diceButton.popupClick, 1);
    w.bar().diceButton.clicked (juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (w.bar().diceButton.popupClick, 0);

    // Command 0 randomises and command 1 restores the default of two points. The random point
    // count varies, so just a lower bound is checked.
    w.bar().triggerCtrlCommand (0);
    EXPECT_GE (w.shape().getCtrlPoints().size(), 4u);
    w.bar().triggerCtrlCommand (1);
    EXPECT_EQ (w.shape().getCtrlPoints().size(), 2u);
    EXPECT_EQ (w.unit.getChildWithName ("editorvt").getNumProperties(), 6);
}

TEST (ShapePresetBar, InTheStepEditorItActsOnTheStepUnit)
{
    qoguitest::ModRack rack;
    qoguitest::ScratchFolder folder;
    rack.open.processor.modPresetLocation = folder.folder.getFullPathName();
    QoParamAttacher attacher (57, &rack.undo);
    rack.add ({ 24 });
    auto tree = rack.content.findUnit (24)->unitTree;

    auto window = std::make_unique<StepSeq_AdvancedPanel> (24, rack.open.processor.modDataHandler);
    window->prepareParams (tree, attacher);
    auto bar = std::make_unique<ShaperEditCtrlPanel>();
    // The bar is given to the window and the window to the main panel, so the test keeps a
    // reference to the bar.
    auto& b = *bar;
    b.presetExtension = ".mstpsq";
    b.modId = 24;
    window->setPresetBar (std::move (bar));
    rack.open.editor->getMainPanel()->openEditorWindow (Plugin_MainPanel::stepSeqWindow, std::move (window));

    // Reads the tree afresh at each call. A property that is absent counts as 0.
    const auto stepSum = [&tree]
    {
        double sum = 0.0;
        for (int i = 0; i < 16; ++i)
            sum += (double) tree[Mslider::stepPropertyName ("M_E0_", i)];
        return sum;
    };
    b.triggerCtrlCommand (0);
    EXPECT_GT (stepSum(), 0.0);
    b.triggerCtrlCommand (1);
    EXPECT_EQ (stepSum(), 0.0);
    // t5 is the shape of step 15, so clearing reaches more than the step values.
    EXPECT_EQ ((double) tree["M_E0_t5"], 0.0);

    folder.folder.getChildFile ("p.mstpsq").replaceWithText ("<Preset l3=\"0.75\" a0=\"0\" presetname=\"p\"/>");
    b.buildPresetList();
    b.presetLoadHandler (0);
    EXPECT_EQ ((double) tree["M_E0_l3"], 0.75);
    EXPECT_EQ (tree["M_E0_a0"].toString(), "1") << "the unit's power is view state";

    // The name "s" has no extension and gets the one set on the bar. The saved attribute is l3
    // again, without M_E0_.
    b.saveAsChosen (folder.folder.getChildFile ("s"));
    const auto xml = juce::XmlDocument::parse (folder.folder.getChildFile ("s.mstpsq"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Preset");
    EXPECT_EQ (xml->getStringAttribute ("l3"), "0.75");
}

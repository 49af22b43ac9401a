#include "gui/GuiFakes.h"
#include "gui/GuiTestSupport.h"
#include "gui/editor/EditorTestSupport.h"
#include "gui/filter/DualFiltModeButton.h"
#include "gui/filter/DualFiltTypeButton.h"
#include "gui/filter/ResoModeButton.h"
#include "gui/filter/Resonator_FilterTypeButton.h"
#include "gui/filter/RotDirButton.h"
#include "gui/filter/SvfRangeButton.h"
#include "gui/fx/FX_CenterContent.h"
#include "gui/fx/FxUnitPanelFactory.h"
#include "gui/fx/TrePanWaveButton.h"
#include "gui/mod/KnobBtnSelButton.h"
#include "gui/mod/MathOpButton.h"
#include "gui/mod/Mod_CenterContent.h"
#include "gui/widgets/ChorusWaveButton.h"
#include "gui/widgets/ClockTypeButton2.h"
#include "gui/widgets/DistModeSelector.h"
#include "gui/widgets/FilterModeButton.h"
#include "gui/widgets/FilterTypeButton.h"
#include "gui/widgets/LFO_WaveformButton.h"
#include "gui/widgets/ModVerbModButton.h"
#include "gui/widgets/ScopeSrcButton.h"
#include "gui/widgets/StepShapeButton.h"
#include "gui/widgets/TrigSeqPatternButton.h"
#include "gui/widgets/VowelModeButton.h"
#include "model/mod/ModRackOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// JUCE in this test program logs its assertions (see tests/CMakeLists.txt), so a look-and-feel
// deleted while a control still draws through it is counted here although the build is a release
// build. Each case builds and deletes controls while nothing else holds their shared looks.
namespace
{
using qoguitest::OpenEditor;

/** Collects what JUCE logs while it is alive, then hands the log back to the logger before it. */
class LogCollector : public juce::Logger
{
public:
    LogCollector() { juce::Logger::setCurrentLogger (this); }
    ~LogCollector() override { juce::Logger::setCurrentLogger (previous); }

    void logMessage (const juce::String& message) override { messages.add (message); }

    juce::StringArray messages;

private:
    juce::Logger* const previous = juce::Logger::getCurrentLogger();
};

/** JUCE's assertion for a look-and-feel deleted while in use, as its log line names it: found by
    provoking it once, so the count follows the installed JUCE's line numbers. */
const juce::String& lookDeletedInUse()
{
    static const juce::String line = []
    {
        LogCollector log;
        {
            juce::Label user;
            auto look = std::make_unique<juce::LookAndFeel_V4>();
            user.setLookAndFeel (look.get());
            look.reset();
        }
        return log.messages[0];
    }();
    return line;
}

/** Counts the look-deleted-in-use assertions while alive; the rest of the log is kept to show. */
class LookAssertions : public LogCollector
{
public:
    LookAssertions() { lookDeletedInUse(); }

    int count() const
    {
        int n = 0;
        for (const auto& m : messages)
            n += m == lookDeletedInUse() ? 1 : 0;
        return n;
    }

    juce::String log() const { return messages.joinIntoString ("\n"); }
};

TEST (LookAndFeelLifetime, JuceReportsALookDeletedWhileAControlUsesIt)
{
    EXPECT_TRUE (lookDeletedInUse().contains ("juce_LookAndFeel.cpp")) << lookDeletedInUse();

    LookAssertions assertions;
    {
        juce::TextButton user;
        juce::LookAndFeel_V4 outlivingLook;
        {
            juce::Slider shortUser;
            auto look = std::make_unique<juce::LookAndFeel_V4>();
            shortUser.setLookAndFeel (look.get());
            user.setLookAndFeel (look.get());
            shortUser.setLookAndFeel (&outlivingLook);
            look.reset();
        }
        user.setLookAndFeel (nullptr);
    }
    EXPECT_EQ (assertions.count(), 1) << assertions.log();
}

/** A rack tree and attacher as the FX rack binds its panels with, in an editor stand-in (the
    scope's panel reaches the processor through it). */
struct PanelHost
{
    qoguitest::FakeEditor editor;
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };

    std::unique_ptr<FX_UnitPanelBase> build (int fxId)
    {
        auto panel = FxUnitPanelFactory::create (fxId, editor.processor.fxDataHandler, &editor);
        if (panel != nullptr)
        {
            editor.addAndMakeVisible (*panel);
            panel->setBounds (0, 0, 300, 178);
            panel->prepareParams (editor.processor.fxmain, attacher);
        }
        return panel;
    }
};

constexpr int numFxUnits = 43;

TEST (LookAndFeelLifetime, EveryFxUnitPanelOutlivesNoneOfItsLooksAlone)
{
    for (int fxId = 0; fxId < numFxUnits; ++fxId)
    {
        PanelHost host;
        LookAssertions assertions;
        auto panel = host.build (fxId);
        ASSERT_NE (panel, nullptr) << fxId;
        panel.reset();
        EXPECT_EQ (assertions.count(), 0) << "FxId " << fxId << "\n" << assertions.log();
    }
}

TEST (LookAndFeelLifetime, FxUnitPanelsSharingLooksGoInEitherOrder)
{
    // Deleted first to last, a look's last holder is a late panel; last to first, an early one.
    for (const bool firstToLast : { true, false })
    {
        PanelHost host;
        LookAssertions assertions;
        std::vector<std::unique_ptr<FX_UnitPanelBase>> panels;
        for (int fxId = 0; fxId < numFxUnits; ++fxId)
            panels.push_back (host.build (fxId));

        for (int i = 0; i < numFxUnits; ++i)
            panels[(size_t) (firstToLast ? i : numFxUnits - 1 - i)].reset();
        EXPECT_EQ (assertions.count(), 0) << (firstToLast ? "first to last\n" : "last to first\n") << assertions.log();
    }
}

TEST (LookAndFeelLifetime, EverySelectorOutlivesNoneOfItsLooksAlone)
{
    using Make = std::function<std::unique_ptr<QoSelectorButtons>()>;
    struct Row
    {
        const char* name;
        Make make;
    };
    const std::vector<Row> rows {
        { "ChorusWaveButton", [] { return std::make_unique<ChorusWaveButton>(); } },
        { "ClockTypeButton", [] { return std::make_unique<ClockTypeButton>(); } },
        { "ClockTypeButton2", [] { return std::make_unique<ClockTypeButton2>(); } },
        { "ScopeSrcButton", [] { return std::make_unique<ScopeSrcButton>(); } },
        { "ModVerbModButton", [] { return std::make_unique<ModVerbModButton>(); } },
        { "FilterModeButton", [] { return std::make_unique<FilterModeButton> (juce::StringArray { "LP", "BP", "HP" }, 0.32f); } },
        { "RectModeButton", [] { return std::make_unique<RectModeButton>(); } },
        { "ClipperModeButton", [] { return std::make_unique<ClipperModeButton>(); } },
        { "LofiModeButton", [] { return std::make_unique<LofiModeButton>(); } },
        { "OdDistModeButton", [] { return std::make_unique<OdDistModeButton>(); } },
        { "TrePanWaveButton", [] { return std::make_unique<TrePanWaveButton>(); } },
        { "VowelModeButton", [] { return std::make_unique<VowelModeButton>(); } },
        { "LFO_WaveformButton 0", [] { return std::make_unique<LFO_WaveformButton> (0); } },
        { "LFO_WaveformButton 1", [] { return std::make_unique<LFO_WaveformButton> (1); } },
        { "FilterTypeButton", [] { return std::make_unique<FilterTypeButton> (false); } },
        { "FilterTypeButton vertical", [] { return std::make_unique<FilterTypeButton> (true); } },
        { "StepShapeButton", [] { return std::make_unique<StepShapeButton>(); } },
        { "TrigSeqPatternButton", [] { return std::make_unique<TrigSeqPatternButton>(); } },
        { "MathOpButton", [] { return std::make_unique<MathOpButton>(); } },
        { "KnobBtnSelButton", [] { return std::make_unique<KnobBtnSelButton>(); } },
        { "RotDirButton", [] { return std::make_unique<RotDirButton>(); } },
        { "DualFiltTypeButton", [] { return std::make_unique<DualFiltTypeButton>(); } },
        { "DualFiltModeButton", [] { return std::make_unique<DualFiltModeButton>(); } },
        { "Resonator_FilterTypeButton", [] { return std::make_unique<Resonator_FilterTypeButton>(); } },
        { "ResoModeButton", [] { return std::make_unique<ResoModeButton>(); } },
        { "SvfRangeButton", [] { return std::make_unique<SvfRangeButton>(); } },
    };

    for (const auto& row : rows)
    {
        LookAssertions assertions;
        auto selector = row.make();
        selector->setBounds (0, 0, 120, 40);
        selector.reset();
        EXPECT_EQ (assertions.count(), 0) << row.name << "\n" << assertions.log();
    }
}

TEST (LookAndFeelLifetime, TheEditorWithFullRacksDeletesUnitsAndClosesWithoutADeadLook)
{
    LookAssertions assertions;
    {
        OpenEditor open;
        auto& mainPanel = *open.editor->getMainPanel();
        auto& fx = mainPanel.getFxRack().getContent();
        auto& mod = mainPanel.getModRack().getContent();
        qoguitest::runTimersDueWithin (juce::jmax (FX_CenterContent::firstRebuildDelayMs, Mod_CenterContent::firstRecallDelayMs)
                                       + 10);

        for (int fxId = 0; fxId < numFxUnits; ++fxId)
            fx.addModule (fxId, fxId);
        for (int modId = 0; modId < 56; ++modId)
            if (isModUnitId (modId))
                mod.addModule (modId, mod.getUnits().size());

        // Every FX unit but the last goes first, each unit of a family before the one that
        // holds its looks to the end; then the editor closes over the rest.
        for (int fxId = 1; fxId < numFxUnits - 1; ++fxId)
            fx.removeUnit (fxId);
        for (int modId = 0; modId < 28; ++modId)
            if (isModUnitId (modId))
                mod.deleteModule (modId, false);
    }
    EXPECT_EQ (assertions.count(), 0) << assertions.log();
}
} // namespace

/*
 * Checks the state of a newly built processor and the lifetime of its parts: defaults that must
 * have reached the data models, tree listeners that must be connected, an engine root built on the
 * processor's own models, process-wide tables and the settings file. Tree changes are traced
 * through the models' changed flags, which are lowered before a change and compared as a set after
 * it. The shared tables are observed through short-lived SharedResourcePointer probes, which count
 * as holders themselves while they exist.
 */
#include "processor/PluginProcessor.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <functional>

namespace constructiontest
{
/** How many holders a process-wide table has besides a probe taken just for asking. A fresh
    probe that finds no other holder has built the table anew: the last holder freed it. */
template <typename Table>
int otherHolders()
{
    const juce::SharedResourcePointer<Table> probe;
    return probe.getReferenceCount() - 1;
}

// The probe is gone when the caller gets the address, so the pointer serves for comparison and
// must not be dereferenced. It identifies a table just as long as a processor keeps that table
// alive.
template <typename Table>
const Table* sharedInstance()
{
    const juce::SharedResourcePointer<Table> probe;
    return &probe.get();
}

// The order after none must match the array of takeChangedFlags, because flagsFor subtracts 1 to
// get an index: fx is 3 and so sets entry 2.
enum class Model
{
    none,
    filter,
    mod,
    fx,
    seq
};

// Reads and lowers each flag in one atomic step, so that the next call reports just what was
// raised since this one.
std::array<bool, 4> takeChangedFlags (QOVorbel4AudioProcessor& p)
{
    return { p.filterEngineData.paramChanged.exchange (false), p.modDataHandler.paramChanged.exchange (false),
             p.fxDataHandler.paramChanged.exchange (false), p.gateCtrlSeqData.paramChanged.exchange (false) };
}

std::array<bool, 4> flagsFor (Model model)
{
    std::array<bool, 4> flags {};
    if (model != Model::none)
        flags[(size_t) model - 1] = true;
    return flags;
}

TEST (ProcessorConstruction, ParameterAndTreeDefaultsBothArrive)
{
    QOVorbel4AudioProcessor p;

    // Host defaults replaced the models' own starting values ...
    EXPECT_EQ (p.filterEngineData.filterMix.value, 1.0f);  // starts at 0
    EXPECT_EQ (p.filterEngineData.seqSize, 3);             // starts at 15
    EXPECT_EQ (p.filterEngineData.masterIn, 0.5f);
    EXPECT_EQ (p.gateCtrlSeqData.syncSpeed.load(), 11);

    // ... and so did the tree defaults of tree-only fields, the values a saved state restores
    // (the model's own: 10, 0.7, 0.116784, 0.8824).
    ASSERT_TRUE (p.filtermain.isValid());
    // Tree and model are both checked: 11 has to be stored in the tree and also decoded into the
    // field, where the model's own 10 would otherwise remain.
    EXPECT_EQ ((double) p.filtermain["A2_j0"], 11.0);
    EXPECT_EQ (p.filterEngineData.resoLfoSyncRate.value, 11.0f);
    EXPECT_EQ (p.filterEngineData.formantQ.value, 0.8f);
    EXPECT_EQ (p.filterEngineData.resoRangeLow, 0.1158f);
    EXPECT_EQ (p.filterEngineData.resoRangeHigh, 0.8843f);

    // Start-up is not an edit.
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (ProcessorConstruction, LaterTreeChangesReachTheMatchingModelOnly)
{
    struct Case
    {
        const char* what;
        // A ValueTree is a handle to a shared node, so setting a property on the returned copy
        // still notifies the processor's listeners.
        std::function<juce::ValueTree (QOVorbel4AudioProcessor&)> tree;
        const char* property;
        juce::var value;
        Model heardBy;
        // Null for a case that checks the flags alone.
        std::function<bool (const QOVorbel4AudioProcessor&)> decoded;
    };

    const Case cases[] = {
        { "filter section", [] (auto& p) { return p.filtermain; }, "A2_j0", 4.0, Model::filter,
          [] (auto& p) { return p.filterEngineData.resoLfoSyncRate.value == 4.0f; } },
        { "modulation rack power", [] (auto& p) { return p.modmain; }, "M_Z0_a0", 0.0, Model::mod,
          [] (auto& p) { return ! p.modDataHandler.rackPower; } },
        { "FX rack power", [] (auto& p) { return p.fxmain; }, "F_Z0_a0", 0.0, Model::fx,
          [] (auto& p) { return ! p.fxDataHandler.rackOn; } },
        { "sequencer probability", [] (auto& p) { return p.trigseq; }, "A6_l0", 0.25, Model::seq, nullptr },
        { "main tree", [] (auto& p) { return p.maintree; }, "lock", 1, Model::none, nullptr },
    };

    // One processor serves the whole table, so a value must differ from the one its tree holds:
    // JUCE sends no notification when a property is set to an equal value. A2_j0, for instance,
    // goes from 11 to 4.
    QOVorbel4AudioProcessor p;
    for (const auto& c : cases)
    {
        // Discards the flags that construction or the case before has raised.
        takeChangedFlags (p);
        c.tree (p).setProperty (c.property, c.value, nullptr);
        // Comparing the four flags together also catches a second model that reacts to a tree not
        // its own.
        EXPECT_EQ (takeChangedFlags (p), flagsFor (c.heardBy)) << c.what;
        if (c.decoded)
        {
            EXPECT_TRUE (c.decoded (p)) << c.what;
        }
    }
}

TEST (ProcessorConstruction, EngineRootIsBuiltOnTheProcessorsModels)
{
    QOVorbel4AudioProcessor p;
    ASSERT_NE (p.mainEngine, nullptr);
    // Addresses are compared, not contents: a copied model would show the same defaults but miss
    // later changes.
    EXPECT_EQ (&p.mainEngine->filterData, &p.filterEngineData);
    EXPECT_EQ (&p.mainEngine->modData, &p.modDataHandler);
    EXPECT_EQ (&p.mainEngine->fxData, &p.fxDataHandler);
    EXPECT_EQ (&p.mainEngine->seqData, &p.gateCtrlSeqData);

    // These figures hold before a host has called prepareToPlay.
    EXPECT_EQ (p.processSpec.sampleRate, 1000.0);
    EXPECT_EQ (p.processSpec.maximumBlockSize, 10u);
    EXPECT_EQ (p.processSpec.numChannels, 2u);
    EXPECT_FALSE (p.isReadyToProcess());
    EXPECT_EQ (p.scopeFifo.getCapacity(), 128);
    EXPECT_EQ (p.scopeFifo.getNumReady(), 0);
    EXPECT_TRUE (p.modRackOrder.empty());
    // Both toggles are still void because the timers that set them fire from the message loop,
    // which has not turned yet.
    EXPECT_TRUE (p.modPolarityToggle.getValue().isVoid());
    EXPECT_TRUE (p.modRackToggle.getValue().isVoid());
}

TEST (ProcessorConstruction, DataModelsGoBeforeTheEngineRoot)
{
    // Members die in reverse order of declaration, and members of one access level are laid out
    // in declaration order: the engine root must lie before every data model.
    QOVorbel4AudioProcessor p;
    // This is the address of the pointer member inside the processor, not of the engine it points
    // to; just the member's place tells the order of declaration.
    const auto* engineRoot = reinterpret_cast<const char*> (&p.mainEngine);
    for (const void* model : { (const void*) &p.filterEngineData, (const void*) &p.modDataHandler,
                               (const void*) &p.fxDataHandler, (const void*) &p.gateCtrlSeqData })
        EXPECT_LT (engineRoot, static_cast<const char*> (model));
}

TEST (ProcessorConstruction, InstancesShareTheTablesAndTheLastOneFreesThem)
{
    // The counts below assume a start from zero, so a processor left alive by an earlier test ends
    // this one here.
    ASSERT_EQ (otherHolders<SharedTable>(), 0);
    ASSERT_EQ (otherHolders<Scurve>(), 0);
    ASSERT_EQ (otherHolders<GateSeqDirShapeHelper>(), 0);

    auto first = std::make_unique<QOVorbel4AudioProcessor>();
    // Measured rather than fixed, since several parts of one processor may hold the same table; a
    // second processor must then exactly double the count.
    const auto perInstance = std::array<int, 3> { otherHolders<SharedTable>(), otherHolders<Scurve>(),
                                                  otherHolders<GateSeqDirShapeHelper>() };
    for (const auto holders : perInstance)
        EXPECT_GE (holders, 1);

    // Taken while the first processor holds the tables, so that the addresses can show later that
    // nothing was rebuilt.
    const auto* table = sharedInstance<SharedTable>();
    const auto* curves = sharedInstance<Scurve>();
    const auto* orders = sharedInstance<GateSeqDirShapeHelper>();

    auto second = std::make_unique<QOVorbel4AudioProcessor>();
    EXPECT_EQ (otherHolders<SharedTable>(), 2 * perInstance[0]);
    EXPECT_EQ (otherHolders<Scurve>(), 2 * perInstance[1]);
    EXPECT_EQ (otherHolders<GateSeqDirShapeHelper>(), 2 * perInstance[2]);
    EXPECT_EQ (sharedInstance<SharedTable>(), table);
    EXPECT_EQ (sharedInstance<Scurve>(), curves);
    EXPECT_EQ (sharedInstance<GateSeqDirShapeHelper>(), orders);

    first.reset();
    EXPECT_EQ (otherHolders<SharedTable>(), perInstance[0]);
    EXPECT_EQ (sharedInstance<Scurve>(), curves) << "the second instance keeps them";

    second.reset();
    EXPECT_EQ (otherHolders<SharedTable>(), 0);
    EXPECT_EQ (otherHolders<Scurve>(), 0);
    EXPECT_EQ (otherHolders<GateSeqDirShapeHelper>(), 0);
}

TEST (ProcessorConstruction, SettingsAreReadClampedAndWrittenBackUnderTheTestHome)
{
    const auto file = qotest::getTestHome().getChildFile (".config/Kelvorn/QO-Vorbel4.ini");
    file.deleteFile();
    // On a fresh test home the folder does not exist yet, and writing the file would fail.
    file.getParentDirectory().createDirectory();
    juce::XmlElement stored ("PROPERTIES");
    auto* scale = stored.createNewChildElement ("VALUE");
    scale->setAttribute ("name", "window_scalefactor");
    scale->setAttribute ("val", "12");
    ASSERT_TRUE (stored.writeTo (file));

    {
        // The inner block destroys the processor before the file is read again, so that nothing it
        // writes can follow the check.
        QOVorbel4AudioProcessor p;
        EXPECT_EQ (p.windowScaleFactor, 8.0f);
        EXPECT_EQ (p.skinMode, 0);
        EXPECT_EQ (p.appProperties.getUserSettings()->getFile(), file);
        EXPECT_TRUE (file.isAChildOf (qotest::getTestHome()));
    }

    // Opens the file independently of the processor. The planted file held just the scale, so the
    // width and midimap128 found here were added by the processor.
    juce::PropertiesFile::Options options;
    juce::PropertiesFile written (file, options);
    EXPECT_DOUBLE_EQ (written.getDoubleValue ("window_scalefactor"), 8.0);
    EXPECT_EQ (written.getIntValue ("window_width"), 1140);
    EXPECT_TRUE (written.containsKey ("midimap128"));
    // A file left behind would feed its values to processors built by later tests.
    file.deleteFile();
}
} // namespace constructiontest

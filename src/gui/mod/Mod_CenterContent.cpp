/*
 * Keeps two forms of the rack in step: the live panels in unitPanels and the order text stored in
 * modTree. saveRackState() goes from panels to text, while recallModuleState() and
 * undoRedoTriggered() go from text to panels. Edits such as addModule() change the panels first
 * and let the save timer write the text shortly after. The menu timer then rebuilds the assign
 * menu from that text, so it has to fire after the save. Whenever the number of units changes, the
 * insert slots are rebuilt before the frame lays out the strip.
 */
#include "gui/mod/Mod_CenterContent.h"

#include "gui/mod/ModAssignMenu.h"
#include "gui/mod/ModUnitFactory.h"
#include "gui/mod/Mod_MainPanel.h"
#include "model/mod/ModRackOrder.h"

#include <algorithm>

namespace
{
// Entries whose id is not a unit's are dropped here, so both rebuilding paths work from the same
// filtered list.
std::vector<ModRackEntry> unitEntries (const juce::String& rackText)
{
    auto entries = parseModRackOrder (rackText);
    entries.erase (std::remove_if (entries.begin(), entries.end(), [] (const ModRackEntry& e) { return ! isModUnitId (e.modId); }),
                   entries.end());
    return entries;
}
} // namespace

Mod_CenterContent::Mod_CenterContent (QoRackPanelBase& frame, juce::ValueTree tree, ModDataHandler& data,
                                      QoParamAttacher& attacher)
    : paramAttacher (attacher), modTree (std::move (tree)), modDataHandler (data), rackPanel (frame)
{
    firstRecall.start (firstRecallDelayMs, [this] { recallModuleState(); });
}

Mod_CenterContent::~Mod_CenterContent()
{
    // Counting down keeps the remaining indices valid while panels are taken out.
    for (int i = unitPanels.size(); --i >= 0;)
        removeUnitPanel (i);
    stopTimer (saveTimer);
    stopTimer (menuTimer);
}

void Mod_CenterContent::timerCallback (int timerId)
{
    // A JUCE timer repeats until stopped, so stopping it first makes each request run once.
    stopTimer (timerId);
    if (timerId == saveTimer)
        saveRackState();
    else if (timerId == menuTimer)
        updateAssignMenu();
}

Mod_UnitPanelBase* Mod_CenterContent::findUnit (int modId) const
{
    for (auto* unit : unitPanels)
        if (unit->modId == modId)
            return unit;
    return nullptr;
}

std::vector<QoRackUnitPanelBase*> Mod_CenterContent::getUnitPanels()
{
    return { unitPanels.begin(), unitPanels.end() };
}

std::vector<int> Mod_CenterContent::getPresentUnitIds()
{
    std::vector<int> ids;
    for (auto* unit : unitPanels)
        ids.push_back (unit->modId);
    return ids;
}

void Mod_CenterContent::relayout()
{
    rackPanel.updateViewPosFactor();
    rackPanel.resized();
}

// The array owns the panels, so remove() deletes the unit and pointers to it are dead afterwards.
// An index out of range, such as -1 from a failed indexOf, does nothing.
void Mod_CenterContent::removeUnitPanel (int index)
{
    if (auto* unit = unitPanels[index])
        removeChildComponent (unit);
    unitPanels.remove (index);
}

//==============================================================================
void Mod_CenterContent::writeRackText (const juce::String& text, juce::UndoManager* undo)
{
    // A missing property reads as an empty text, so saving an empty rack over it writes nothing
    // and adds no undo action.
    if (modTree.isValid() && text != getRackText())
        modTree.setProperty (rackOrderId, text, undo);
}

void Mod_CenterContent::saveRackState()
{
    std::vector<ModRackEntry> units;
    for (auto* unit : unitPanels)
        units.push_back ({ unit->modId, unit->minimizeButton.getToggleState() });
    writeRackText (formatModRackOrder (units), paramAttacher.undoManager);
}

void Mod_CenterContent::createModUnitPanel (int modId, int position, bool initialise)
{
    auto panel = ModUnitFactory::makePanel (modId, modDataHandler);
    if (panel == nullptr)
        return;

    addAndMakeVisible (*panel, -1);
    // The panel has to be bound to its tree before initialize() can write the defaults there.
    panel->prepareParams (modTree, paramAttacher);
    if (initialise)
        panel->initialize();

    // With three units, position 1 inserts between the first and second, while -1 or 3 appends.
    // The array takes over ownership through release().
    const auto at = position < 0 || position >= unitPanels.size() ? unitPanels.size() : position;
    unitPanels.insert (at, panel.release());
}

void Mod_CenterContent::removeStaleUnitTrees()
{
    // By head: the second macro unit's tree is typed "M_H4_", the head of ModId 44.
    juce::StringArray stale;
    for (const auto& child : modTree)
    {
        const auto type = child.getType().toString();
        // Children whose type is not a known modulator head are left alone, as they are not unit
        // trees.
        const auto isUnitTree = paramHeads->getIndexFromModPrmHead (type) >= 0;
        const auto shown = std::any_of (unitPanels.begin(), unitPanels.end(), [&type] (auto* u) { return u->prmHead == type; });
        if (isUnitTree && ! shown)
            stale.add (type);
    }

    // Removal works from the collected names because taking children out during the loop above
    // would shift the ones still to be visited.
    for (const auto& type : stale)
        modTree.removeChild (modTree.getChildWithName (type), paramAttacher.undoManager);
}

// Discards the panels and builds them again without initialising, so each picks up the values in
// its tree. An empty text leaves no units and a single insert slot.
void Mod_CenterContent::recallModuleState()
{
    const auto text = getRackText();

    for (int i = unitPanels.size(); --i >= 0;)
        removeUnitPanel (i);

    if (text.isNotEmpty())
    {
        addComps.clear();
        for (const auto& entry : unitEntries (text))
        {
            createModUnitPanel (entry.modId, -1, false);
            // Restoring the flag silently keeps the button's listeners from treating it as a
            // user's click.
            if (auto* unit = findUnit (entry.modId))
                unit->minimizeButton.setToggleState (entry.minimised, juce::dontSendNotification);
        }
        removeStaleUnitTrees();
    }

    updateAddCompsSize();
    rackPanel.resized();
    // Writes the text back from the panels that were really built, so entries that were filtered
    // out or gave no panel disappear from it.
    saveRackState();
    relayout();
    startTimer (menuTimer, menuDelayMs);
}

void Mod_CenterContent::saveNowIfScheduled()
{
    // Going through timerCallback() also stops the timer, so the same save does not run a second
    // time.
    if (isTimerRunning (saveTimer))
        timerCallback (saveTimer);
}

// Reuses surviving panels instead of rebuilding the whole rack. The text is written directly at
// the end because saveRackState() would pass the undo manager.
void Mod_CenterContent::undoRedoTriggered()
{
    const auto entries = unitEntries (getRackText());
    const auto named = [&entries] (int modId)
    {
        return std::any_of (entries.begin(), entries.end(), [modId] (const ModRackEntry& e) { return e.modId == modId; });
    };

    for (int i = unitPanels.size(); --i >= 0;)
        if (! named (unitPanels[i]->modId))
        {
            unitPanels[i]->closeAdvPanel();
            removeUnitPanel (i);
        }

    // The undo step restored the trees, so new units adopt theirs and only follow the order.
    for (const auto& entry : entries)
        if (findUnit (entry.modId) == nullptr)
            createModUnitPanel (entry.modId, -1, false);

    // Places below k are already final. With units 0, 8 and text 8, 0, the first pass moves 8 to
    // the front and the second changes nothing.
    for (int k = 0; k < (int) entries.size(); ++k)
        unitPanels.move (unitPanels.indexOf (findUnit (entries[(size_t) k].modId)), k);

    std::vector<ModRackEntry> units;
    for (auto* unit : unitPanels)
        units.push_back ({ unit->modId, unit->minimizeButton.getToggleState() });
    writeRackText (formatModRackOrder (units), nullptr);

    updateAddCompsSize();
    rackPanel.resized();
    startTimer (menuTimer, menuDelayMs);

    for (auto* unit : unitPanels)
        unit->undoRedoTrigged();
}

void Mod_CenterContent::addModule (int modId, int position)
{
    if (findUnit (modId) == nullptr)
    {
        // The defaults written below open this undo step, and the delayed save joins it as long as
        // no other transaction begins first.
        if (auto* undo = paramAttacher.undoManager)
            undo->beginNewTransaction();
        createModUnitPanel (modId, position, true);
    }

    updateAddCompsSize();
    // The layout has to come before the scroll, which reads the unit's new bounds.
    relayout();
    scrollToUnit (modId);
    startTimer (saveTimer, saveDelayMs);
    startTimer (menuTimer, menuDelayMs);
}

void Mod_CenterContent::scrollToUnit (int modId)
{
    auto* frame = findParentComponentOfClass<Mod_MainPanel>();
    auto* unit = findUnit (modId);
    if (frame == nullptr || unit == nullptr || unit->getX() < 1 || unit->getRight() < 1)
        return;

    auto& viewport = frame->getViewport();
    const auto v = viewport.getViewPositionX();
    const auto x = unit->getX(), r = unit->getRight();
    int newX = 0;
    // With addCompWidth 10, a unit from 500 to 700 and a view 400 wide, a view at 600 moves back
    // to 480 and a view at 0 moves on to 700 + 20 - 400 = 320.
    if (v > x)
        newX = x - 2 * addCompWidth;
    else if (v + viewport.getWidth() >= r || getWidth() < 1)
        return;
    else
        newX = r + 2 * addCompWidth - (int) viewport.getHorizontalScrollBar().getCurrentRangeSize();

    viewport.setViewPosition (juce::jmax (newX, 0), 0);
}

void Mod_CenterContent::deleteModule (int modId, bool save)
{
    if (auto* undo = paramAttacher.undoManager)
        undo->beginNewTransaction();

    if (auto* unit = findUnit (modId))
    {
        // The reset runs while the unit's tree is still attached, and the panel goes last because
        // the steps before it use it.
        unit->initialize();
        modTree.removeChild (unit->unitTree, paramAttacher.undoManager);
        unit->closeAdvPanel();
        removeUnitPanel (unitPanels.indexOf (unit));
        updateAddCompsSize();
        relayout();
    }

    if (save)
        startTimer (saveTimer, saveDelayMs);
    startTimer (menuTimer, menuDelayMs);
}

void Mod_CenterContent::deleteAll()
{
    for (auto* unit : unitPanels)
    {
        unit->initialize();
        modTree.removeChild (unit->unitTree, paramAttacher.undoManager);
        unit->closeAdvPanel();
    }
    for (int i = unitPanels.size(); --i >= 0;)
        removeUnitPanel (i);

    // The text must be empty before the recall, which would otherwise build the deleted units
    // again.
    if (modTree.isValid())
        modTree.setProperty (rackOrderId, juce::String(), paramAttacher.undoManager);
    recallModuleState();
    relayout();
    startTimer (menuTimer, menuDelayMs);
}

void Mod_CenterContent::moveUnitOnto (int draggedModId, int targetModId)
{
    if (unitPanels.size() >= 2)
    {
        const auto src = unitPanels.indexOf (findUnit (draggedModId));
        const auto dst = unitPanels.indexOf (findUnit (targetModId));
        // The dragged unit ends at the target's old index: in A B C D, A dropped on C gives B C A
        // D, and D dropped on B gives A D B C.
        if (src >= 0 && dst >= 0 && src != dst)
            unitPanels.move (src, dst);
        relayout();
    }

    if (auto* undo = paramAttacher.undoManager)
        undo->beginNewTransaction();
    saveRackState();
}

void Mod_CenterContent::unitsMinimisedChanged()
{
    relayout();
    saveRackState();
}

//==============================================================================
void Mod_CenterContent::checkRackPwrState()
{
    // Without a Mod_MainPanel above it, the rack counts as powered.
    auto on = true;
    if (auto* frame = findParentComponentOfClass<Mod_MainPanel>())
        on = frame->getSidePanel().powerButton.getToggleState();

    for (auto* unit : unitPanels)
        unit->setEnabled (on);
    for (auto& slot : addComps)
        slot->setVisible (on);
}

void Mod_CenterContent::updateAddCompsSize()
{
    addComps.clear();
    // One slot more than there are units: three units get slots 0 to 3, and each slot's index is
    // the position where a new unit would go.
    for (int i = 0; i <= unitPanels.size(); ++i)
    {
        auto slot = std::make_unique<AddComp> (i);
        addAndMakeVisible (*slot, -1);
        addComps.push_back (std::move (slot));
    }
}

void Mod_CenterContent::updateAssignMenu()
{
    assignMenu = ModAssignMenu::build (ModAssignMenu::itemsFor (getRackText()));
}

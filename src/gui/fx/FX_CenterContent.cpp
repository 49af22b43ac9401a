/*
 * Keeps a rack of effect panels in step with a text property that records their order.
 * recallModuleState reads the text, builds the panels, prunes leftover subtrees and writes the
 * text back; adding, removing or moving a unit changes unitPanels first, then lays out and saves.
 * That list is the shared state from which the saved text and the insert slots are derived, and it
 * may hold null entries, so its pointers are tested before use. A unit is reset while its panel
 * still exists, and its subtree is detached before the panel is deleted.
 */
#include "gui/fx/FX_CenterContent.h"

#include "gui/fx/FX_MainPanel.h"
#include "gui/fx/FxUnitPanelFactory.h"
#include "model/fx/FxRackOrder.h"

FX_CenterContent::FX_CenterContent (QoRackPanelBase& parent, juce::AudioProcessorValueTreeState&, juce::ValueTree tree,
                                    FxDataHandler& fxDataToUse, QoParamAttacher& attacherToUse)
    : attacher (attacherToUse), rackTree (tree), fxData (fxDataToUse), parentRack (parent)
{
    // The stored order isn't read during construction. Saving before this call has run would write
    // the text from a list that the stored units haven't filled yet.
    firstRebuild.start (firstRebuildDelayMs, [this] { recallModuleState(); });
}

FX_CenterContent::~FX_CenterContent()
{
    // The panels go last first, then the insert slots (members in reverse order).
    stopTimer (saveTimer);
}

void FX_CenterContent::relayout()
{
    parentRack.updateViewPosFactor();
    parentRack.resized();
}

//==============================================================================
void FX_CenterContent::saveRackState()
{
    std::vector<FxRackEntry> entries;
    for (auto* panel : unitPanels)
        if (panel != nullptr)
            entries.push_back ({ panel->fxId, panel->minimizeButton.getToggleState() });

    rackTree.setProperty (rackOrderId, writeFxRackText (entries), nullptr);
}

void FX_CenterContent::removeAllPanels()
{
    while (! unitPanels.isEmpty())
    {
        if (auto* panel = unitPanels.getFirst())
            removeChildComponent (panel);
        // unitPanels owns its panels, so this deletes the object; the child is detached first,
        // while the pointer is still valid.
        unitPanels.remove (0);
    }
}

void FX_CenterContent::recallModuleState()
{
    auto text = rackTree[rackOrderId].toString();
    removeAllPanels();

    if (text.isEmpty())
        text = "FX:10";

    addComps.clear();

    const auto read = readFxRackEntries (text);
    std::vector<FxRackEntry> entries (read.begin(), read.end());
    // Entry 0 is put in front when the text lacks it: ids 5, 3 become 0, 5, 3. If it is present,
    // it keeps its stored place.
    if (std::none_of (entries.begin(), entries.end(), [] (const FxRackEntry& e) { return e.fxId == 0; }))
        entries.insert (entries.begin(), { 0, false });

    // One item is appended per entry, null where no panel could be made, so positions in
    // unitPanels and entries stay equal for the loop below.
    for (const auto& entry : entries)
        createFxUnitPanel (entry.fxId, -1);

    // Entry k belongs to token k; setting the toggle writes the unit's minimised property through
    // its binding, and no click handler runs.
    for (int k = 0; k < unitPanels.size(); ++k)
        if (auto* panel = unitPanels[k])
            panel->minimizeButton.setToggleState (entries[(size_t) k].minimised, juce::dontSendNotification);

    pruneStaleUnitTrees ((int) entries.size());

    updateAddCompsSize();
    parentRack.resized();
    saveRackState();
    relayout();
}

void FX_CenterContent::pruneStaleUnitTrees (int numEntries)
{
    if (rackTree.getNumChildren() == numEntries)
        return;

    const auto present = getPresentUnitIds();
    const auto& heads = paramHeads->fxPrmHeads;
    // Names are collected first and removed afterwards, because removing children while iterating
    // over rackTree would disturb the iteration.
    juce::StringArray stale;

    for (const auto& child : rackTree)
    {
        const auto type = child.getType().toString();
        const auto it = std::find (heads.begin(), heads.end(), type);
        if (type.isEmpty() || it == heads.end())
            continue;

        // The position of a type name in fxPrmHeads serves as the unit's id, which makes it
        // comparable with the present ids. Children whose type isn't in that list are left alone.
        const auto typeNumber = (int) std::distance (heads.begin(), it);
        if (std::find (present.begin(), present.end(), typeNumber) == present.end())
            stale.add (type);
    }

    for (const auto& type : stale)
        rackTree.removeChild (rackTree.getChildWithName (type), nullptr);
}

void FX_CenterContent::addModule (int fxId, int index)
{
    if (findPanel (fxId) == nullptr)
        createFxUnitPanel (fxId, index);

    // The order matters: new slots must exist before the layout places them, and the layout must
    // be done before the view can scroll to the unit.
    updateAddCompsSize();
    relayout();

    if (auto* view = findParentComponentOfClass<FX_MainPanel>())
        view->bringUnitIntoView (fxId);

    saveRackState();
}

void FX_CenterContent::deleteAll()
{
    for (auto* panel : unitPanels)
    {
        if (panel == nullptr)
            continue;

        // The reset comes before the subtree is detached and the panel deleted, because it works
        // through the panel and its controls.
        panel->initialize();
        panel->powerButton.setToggleState (true, juce::sendNotification);
        panel->minimizeButton.setToggleState (false, juce::dontSendNotification);
        rackTree.removeChild (panel->unitTree, nullptr);
    }

    // Counting down keeps the remaining indices valid, since removing an item shifts those after
    // it.
    for (int i = unitPanels.size(); --i >= 0;)
    {
        if (auto* panel = unitPanels[i])
            removeChildComponent (panel);
        unitPanels.remove (i);
    }

    // recallModuleState rebuilds from this property, so the old text has to be replaced first or
    // the deleted units would come back.
    rackTree.setProperty (rackOrderId, "FX:10", nullptr);
    recallModuleState();
    relayout();
}

void FX_CenterContent::checkRackPwrState()
{
    const auto* view = findParentComponentOfClass<FX_MainPanel>();
    const bool on = view == nullptr || view->isRackOn();

    for (auto* panel : unitPanels)
        if (panel != nullptr)
            panel->setEnabled (on);

    for (auto& slot : addComps)
        slot->setVisible (on);
}

void FX_CenterContent::updateAddCompsSize()
{
    // Old slots are destroyed here, so a pointer to one doesn't survive this call. Slots are
    // numbered by insert position, null entries included: three entries give slots 0 to 3.
    addComps.clear();

    for (int k = 0; k <= unitPanels.size(); ++k)
    {
        auto slot = std::make_unique<AddComp> (k);
        addAndMakeVisible (*slot);
        addComps.push_back (std::move (slot));
    }
}

//==============================================================================
void FX_CenterContent::createFxUnitPanel (int fxId, int index)
{
    auto panel = FxUnitPanelFactory::create (fxId, fxData, QoGuiContext::findEditor (*this));

    if (panel != nullptr)
    {
        panel->setVisible (true);
        addChildComponent (*panel, -1);
        panel->prepareParams (rackTree, attacher);
        // After binding, which would set the toggle back from a stored "z0".
        panel->minimizeButton.setToggleState (false, juce::dontSendNotification);
    }

    // release hands ownership to unitPanels, and a null result goes in as an empty entry. With
    // three entries, index 1 inserts before the second, while 3 or -1 appends.
    if (index >= 0 && index < unitPanels.size())
        unitPanels.insert (index, panel.release());
    else
        unitPanels.add (panel.release());
}

void FX_CenterContent::removeUnit (int fxId)
{
    auto* panel = findPanel (fxId);
    if (panel == nullptr)
    {
        saveRackState();
        return;
    }

    panel->initialize();
    panel->powerButton.setToggleState (true, juce::sendNotification);
    panel->minimizeButton.setToggleState (false, juce::dontSendNotification);
    rackTree.removeChild (panel->unitTree, nullptr);
    removeChildComponent (panel);
    // removeObject deletes the panel, so everything that needs the pointer, its unitTree included,
    // comes before this line.
    unitPanels.removeObject (panel);

    updateAddCompsSize();
    relayout();
    saveRackState();
}

void FX_CenterContent::moveUnit (int fromFxId, int toFxId)
{
    int from = -1, to = -1;
    for (int i = 0; i < unitPanels.size(); ++i)
    {
        if (auto* panel = unitPanels[i])
        {
            // If both ids are the same, the else branch leaves to at -1 and the method returns
            // below without moving or saving.
            if (panel->fxId == fromFxId)
                from = i;
            else if (panel->fxId == toFxId)
                to = i;
        }
    }

    // A drop names its unit by a plain number: one that is no unit of this rack moves nothing.
    if (from < 0 || to < 0)
        return;

    // The unit ends up at index to: in A B C D, moving 0 to 2 gives B C A D, and 3 to 1 gives A D
    // B C. The number of entries is unchanged, so the insert slots stay as they are.
    unitPanels.move (from, to);
    relayout();
    saveRackState();
}

FX_UnitPanelBase* FX_CenterContent::findPanel (int fxId) const
{
    for (auto* panel : unitPanels)
        if (panel != nullptr && panel->fxId == fxId)
            return panel;
    return nullptr;
}

void FX_CenterContent::timerCallback (int timerId)
{
    if (timerId != saveTimer)
        return;

    // A MultiTimer timer repeats until stopped; stopping it here makes one start lead to one save.
    stopTimer (saveTimer);
    saveRackState();
}

//==============================================================================
std::vector<QoRackUnitPanelBase*> FX_CenterContent::getUnitPanels()
{
    // Null entries are left out, so an index into this result can differ from the index in
    // unitPanels.
    std::vector<QoRackUnitPanelBase*> panels;
    for (auto* panel : unitPanels)
        if (panel != nullptr)
            panels.push_back (panel);
    return panels;
}

std::vector<int> FX_CenterContent::getPresentUnitIds()
{
    std::vector<int> ids;
    for (auto* panel : unitPanels)
        if (panel != nullptr)
            ids.push_back (panel->fxId);
    return ids;
}

void FX_CenterContent::unitsMinimisedChanged()
{
    relayout();
    saveRackState();
}

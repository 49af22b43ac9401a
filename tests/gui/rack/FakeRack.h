#pragma once

#include "gui/base/QoGuiContracts.h"
#include "gui/rack/QoRackUnitPanelBase.h"

// A rack standing in for the modulation or FX rack: units by id, with a log of what the
// widgets asked of it.
namespace qoguitest
{
class FakeRack : public juce::Component,
                 public QoRackContext
{
public:
    explicit FakeRack (bool isModulation = true) : modulation (isModulation) {}

    bool isModulationRack() const override { return modulation; }
    std::vector<QoRackUnitPanelBase*> getUnitPanels() override { return units; }
    std::vector<int> getPresentUnitIds() override { return present; }
    void addModule (int id, int index) override { added.push_back ({ id, index }); }
    void deleteAll() override { ++deletions; }
    void rackPwrStateChanged() override { ++powerSyncs; }
    void unitsMinimisedChanged() override { ++relayouts; }

    const bool modulation;
    std::vector<QoRackUnitPanelBase*> units;
    std::vector<int> present;
    std::vector<std::pair<int, int>> added;
    int deletions = 0, powerSyncs = 0, relayouts = 0;
};
} // namespace qoguitest

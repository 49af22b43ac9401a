#pragma once

// What the FX data-model tests share: the 42 unit records as the tests expect them (for every FX
// type its head, its record in FxDataHandler, and every decoded field with its letter, kind and
// construction value), and a model bound to an FX state tree.

#include "model/fx/FxDataHandler.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace fxtest
{
template <typename Rec>
struct Field
{
    Field (char l, int Rec::*f, double init) : letter (l), member (f), initial (init) {}
    Field (char l, bool Rec::*f, double init) : letter (l), member (f), initial (init) {}
    Field (char l, float Rec::*f, double init) : letter (l), member (f), initial (init) {}
    Field (char l, MyParam<float> Rec::*f, double init) : letter (l), member (f), initial (init) {}

    char letter;
    std::variant<int Rec::*, bool Rec::*, float Rec::*, MyParam<float> Rec::*> member;
    double initial;
};

/** One record, type-erased so that all 42 can sit in one list. */
struct RecordCase
{
    std::string head;
    std::string letters; // every letter the record decodes
    /** Checks that every field holds its construction value, except the field of skipLetter. */
    std::function<void (const FxDataHandler&, char skipLetter)> expectInitial;
    /** Writes, one property after the other, values of every kind of conversion into the field of
        letter through the unit tree and checks each result and that no other field moved. */
    std::function<void (FxDataHandler&, juce::ValueTree& unitTree, char letter)> exerciseLetter;
    /** Gives every field (every slot of a modulatable one) a value unlike its construction value. */
    std::function<void (juce::ValueTree& unitTree)> writeDistinct;
    std::function<void (const FxDataHandler&)> expectDistinct;
};

/** The property name of a field: head + letter + slot, or head + "0" for the sequencer track. */
juce::String propertyName (const std::string& head, char letter, int slot = 0);

const std::vector<RecordCase>& allRecordCases();

/** An FX state tree with the data model listening to it, as the processor binds them. */
struct BoundModel
{
    BoundModel() { model.bindToFxTree (fxTree); }

    juce::ValueTree unitTree (const std::string& head) { return fxTree.getOrCreateChildWithName (juce::String (head), nullptr); }

    juce::ValueTree fxTree { "fxmain" };
    FxDataHandler model;
};

inline std::vector<int> asVector (const FxRackOrder& order)
{
    return { order.begin(), order.end() };
}
} // namespace fxtest

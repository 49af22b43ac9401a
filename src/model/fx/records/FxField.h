#pragma once

#include "model/MyParam.h"

/** One row of a unit record's letter table: the property letter (the sixth character of a
    property name) and the record field it sets. The field's type decides the conversion: an int
    truncates toward zero, a bool is true above 0.5, a float is stored as it is, and a modulatable
    value takes the slot named by the property name's last character.

    Values reach the tables already limited to the int range (FxPropertyText::toNumber), so the
    conversions below are always defined. [message thread] */
template <typename Record>
struct FxField
{
    constexpr FxField (char fieldLetter, int Record::*field) noexcept : letter (fieldLetter), intField (field) {}
    constexpr FxField (char fieldLetter, bool Record::*field) noexcept : letter (fieldLetter), boolField (field) {}
    constexpr FxField (char fieldLetter, float Record::*field) noexcept : letter (fieldLetter), floatField (field) {}
    constexpr FxField (char fieldLetter, MyParam<float> Record::*field) noexcept : letter (fieldLetter), paramField (field) {}

    void store (Record& record, const juce::String& id, float value) const
    {
        if (intField != nullptr)
            record.*intField = (int) value;
        else if (boolField != nullptr)
            record.*boolField = value > 0.5f;
        else if (floatField != nullptr)
            record.*floatField = value;
        else
            (record.*paramField).handleParamVals (id, value);
    }

    char letter;
    int Record::*intField = nullptr;
    bool Record::*boolField = nullptr;
    float Record::*floatField = nullptr;
    MyParam<float> Record::*paramField = nullptr;
};

/** Stores value into the field of table whose letter is letter; returns false (and changes
    nothing) when the table has no such letter. [message thread] */
template <typename Record, std::size_t numFields>
bool decodeFxFields (Record& record, const FxField<Record> (&table)[numFields],
                     juce::juce_wchar letter, const juce::String& id, float value)
{
    for (const auto& field : table)
    {
        if ((juce::juce_wchar) field.letter == letter)
        {
            field.store (record, id, value);
            return true;
        }
    }

    return false;
}

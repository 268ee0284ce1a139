#pragma once
// One offered screening condition as a row of the filter editor's condition list: where it lies in
// its group, its title laid out once into its own document, the value chosen (a piece of the
// condition's choices or its default, or the value of the loaded saved tactic) and whether it is
// checked and part of that tactic.
#include "data/GameCenter.h"
#include "data/GeneRecords.h"

#include <memory>
#include <string>

class HtmlDocument;

class FilterConditionItem {
public:
    explicit FilterConditionItem(RefPtr<GameCenter::GeneFilterCondition> offered);
    ~FilterConditionItem();
    FilterConditionItem(const FilterConditionItem&) = delete;
    FilterConditionItem& operator=(const FilterConditionItem&) = delete;

    // Not in a saved tactic, the default value, the value box as the condition says.
    void ResetToDefault();
    // The value, and the text of the value box: the value followed by the unit when there is one.
    void SetValue(std::string text);
    const std::string& Id() const { return condition->id; }
    const std::string& Title() const { return condition->title; }
    // A row whose checked state or value differs from the saved tactic's.
    bool Changed() const { return !inSavedTactic || savedValue != value; }

    int top { 0 };
    int height { 0 };
    int titleHeight { 0 };
    int extraHeight { 0 };
    std::string savedValue;
    std::string value;
    std::string valueText;
    // The first letter of the category less 'A': the group, whose title is text 3601 plus it.
    int categoryIndex { 0 };
    bool hasValueBox { false };
    std::unique_ptr<HtmlDocument> document;
    bool inSavedTactic { false };
    bool checked { false };
    RefPtr<GameCenter::GeneFilterCondition> condition;
};

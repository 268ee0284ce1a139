/*
 * Keeps a row's value and the text of its value box in step, starting from the condition's
 * defaults.
 */
#include "screens/strategy/FilterConditionItem.h"

#include "Plinth/html/HtmlDocument.h"

FilterConditionItem::FilterConditionItem(RefPtr<GameCenter::GeneFilterCondition> offered)
    : document(std::make_unique<HtmlDocument>())
    , condition(std::move(offered))
{
    // The condition must not be null, as its defaults are read at once.
    ResetToDefault();
}

FilterConditionItem::~FilterConditionItem() = default;

void FilterConditionItem::ResetToDefault()
{
    inSavedTactic = false;
    SetValue(condition->default_limit);
    hasValueBox = condition->show_data;
    // Category "C" gives 67 - 65 = 2; an empty one gives 0.
    categoryIndex = condition->category.empty() ? 0 : static_cast<unsigned char>(condition->category.front()) - 'A';
}

void FilterConditionItem::SetValue(std::string text)
{
    value = std::move(text);
    valueText = condition->show_limit.empty() ? value : value + condition->show_limit;
}

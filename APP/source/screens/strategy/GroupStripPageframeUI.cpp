/*
 * Ties the group strip to the page's selection. A tap under the default handling and a rebuild of
 * the entries both set currentGroup first and then call SelectGroup. The remembered code, not the
 * entry pointer, carries the choice over a rebuild, because the entries are replaced.
 */
#include "screens/strategy/GroupStripPageframeUI.h"

#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"

#include <utility>

GroupStripPageframeUI::~GroupStripPageframeUI()
{
    ClearStrategyItems(groupItems);
}

void GroupStripPageframeUI::OnClose()
{
    ClearGroups();
    ViewPageframeUI::OnClose();
}

void GroupStripPageframeUI::BindStrip(bool unfilterOnTap, GroupStrip::Metrics metrics)
{
    BindStrip(
        [this, unfilterOnTap](StrategyGroupItem& item) {
            if (ViewStockUI* list = GetStockList(); list && unfilterOnTap)
                list->SetFilterIndex(0);
            currentGroup = &item;
            rememberedGroupId = item.id;
            currentSymbol.clear();
            SelectGroup(&item);
        },
        [this](const StrategyGroupItem& item) { return item.id != rememberedGroupId; }, std::move(metrics));
}

void GroupStripPageframeUI::BindStrip(GroupStrip::TapHandler onTap, GroupStrip::TapFilter acceptTap,
    GroupStrip::Metrics metrics)
{
    strip.Bind(*this, groupItems, std::move(onTap), std::move(acceptTap), std::move(metrics));
}

void GroupStripPageframeUI::ClearGroups()
{
    // currentGroup points at an entry that groupItems owns, so it is emptied before the entries
    // go; otherwise CurrentItem would hand out a dangling pointer.
    currentGroup = nullptr;
    ClearStrategyItems(groupItems);
}

bool GroupStripPageframeUI::SelectRememberedGroup()
{
    currentGroup = nullptr;
    if (groupItems.empty())
        return false;
    // Reselect may write the first group's code into rememberedGroupId when the remembered one is
    // gone.
    currentGroup = GroupStrip::Reselect(groupItems, rememberedGroupId);
    SelectGroup(currentGroup);
    return true;
}

void GroupStripPageframeUI::Refresh()
{
    currentGroup = nullptr;
    openedStock.reset();
    ReloadGroups();
}

void GroupStripPageframeUI::ForgetSymbol()
{
    currentSymbol.clear();
    if (ViewStockUI* list = GetStockList())
        list->SetCurrentSymbol({});
}


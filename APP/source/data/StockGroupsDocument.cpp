#include "data/StockGroupsDocument.h"

#include "data/StockGroupRecord.h"
#include "shell/JsonText.h"
#include "shell/UserProfile.h"

StockGroupsDocument::StockGroupsDocument() : m_array("["), m_pool("{\"pool\":[") { }

void StockGroupsDocument::AddGroup(std::string_view name, std::string_view id, const std::vector<std::string>& stocks)
{
    std::string entries;
    int stockNumber = 0;
    for (const std::string& stock : stocks) {
        if (stockNumber > 0)
            entries += ',';
        entries += "{ \"stock_no\":" + JsonQuoted(stock) + ", \"sort\":\"" + std::to_string(++stockNumber) + "\" }";
    }
    const std::string quotedName = JsonQuoted(name);
    const std::string rest = ", \"stockList\":[" + entries + "], \"sort\":\"" + std::to_string(++m_count) + "\"} ";
    if (m_count > 1) {
        m_array += ',';
        m_pool += ',';
    }
    m_array += "{ \"name\":" + quotedName + rest;
    m_pool += "{ \"name\":" + quotedName + ", \"id\":" + JsonQuoted(id) + rest;
}

std::string StockGroupsDocument::GroupArray() const
{
    return m_array + "]";
}

std::string StockGroupsDocument::PoolDocument() const
{
    return m_pool + "]}";
}

StockGroupsDocument StockGroupsDocument::FromGroups(LockedRecordList<GameCenter::StockGroup>& groups)
{
    StockGroupsDocument document;
    CS_AutoLock guard(groups.lock);
    for (const RefPtr<GameCenter::StockGroup>& group : groups.records) {
        if (!group || group->deleted)
            continue;
        document.AddGroup(group->editedName.empty() ? group->name : group->editedName, group->id,
            group->editedStockList.empty() ? group->stockList : group->editedStockList);
    }
    return document;
}

bool StockGroupsDocument::Save(GameCenter& hub, UserProfile& profile, const std::string& tag)
{
    const StockGroupsDocument document = FromGroups(hub.stockGroupList);
    {
        CS_AutoLock guard(profile.GetLock());
        profile.PoolDocument = document.PoolDocument();
    }
    return hub.RequestSaveStockGroups(document.GroupArray(), true, tag);
}

/*
 * Keeps one stock list as a child screen over the page's list area and shows the opened stock
 * beside it. Showing the page creates, places and fills the list; the list then reports picks
 * through OpenSymbol, which selects the row and writes the captions. Update repeats the placing
 * and the captions, so both follow layout moves and new quotes. The m_loaded flag keeps a second
 * show from loading the group again.
 */
#include "screens/stock/StockListPageUI.h"

#include "Plinth/ui/VC_Label.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockGroupRecord.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

namespace {

constexpr int kGroupCaption = 9960;

} // namespace

StockListPageUI::StockListPageUI(std::string className) : m_className(std::move(className)) { }

void StockListPageUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_listArea = BindControl(*this, "ListAreaPanel");
    m_groupLabel = BindControlAs<VC_Label>(*this, "GroupLabel");
    m_nameLabel = BindControlAs<VC_Label>(*this, "OpenedNameLabel");
    m_quoteLabel = BindControlAs<VC_Label>(*this, "OpenedQuoteLabel");
}

void StockListPageUI::OnClose()
{
    // The list is one of the page's child screens: it closes with the page.
    m_list = nullptr;
    CustomUI::OnClose();
}

ViewStockUI* StockListPageUI::GetStockList()
{
    if (!m_list) {
        m_list = new ViewStockUI(this);
        GetChildren().Add(m_list);
        // Forgetting the last area makes PlaceList position the new list even when the panel has
        // not moved.
        m_placed = {};
    }
    // A list that fails to open stays held, so the next call tries to open the same one again;
    // callers must expect null until then.
    if (!m_list->IsOpened() && !m_list->Open(false))
        return nullptr;
    return m_list;
}

void StockListPageUI::PlaceList()
{
    if (!m_list || !m_listArea)
        return;
    const Rect area { m_listArea->GetLeft(), m_listArea->GetTop(), m_listArea->GetLeft() + m_listArea->GetWidth(),
        m_listArea->GetTop() + m_listArea->GetHeight() };
    // Update calls this at every step, so an unchanged area must end here to spare the list a
    // resize each time.
    if (area.left == m_placed.left && area.top == m_placed.top && area.right == m_placed.right && area.bottom == m_placed.bottom)
        return;
    m_placed = area;
    m_list->SetSize(area.Width(), area.Height());
    m_list->MoveTo(area.left, area.top);
}

void StockListPageUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    if (ViewStockUI* list = GetStockList()) {
        PlaceList();
        list->SetActive(true);
        if (!m_loaded)
            LoadFirstGroup();
    }
}

void StockListPageUI::LoadFirstGroup()
{
    ViewStockUI* list = GetStockList();
    GameCenter* hub = CurrentHub();
    if (!list || !hub)
        return;
    RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(0);
    if (!group)
        return;
    // Set only once a group is there: a page shown before the groups arrive loads at the next show
    // or group event.
    m_loaded = true;
    if (m_groupLabel)
        m_groupLabel->SetCaption(GetString(kGroupCaption, group->name));
    list->SetStockList(group->stockList);
    const GameCenter* main = MainHub();
    // The rows come from the current hub but the feed follows the main hub's product type; without
    // a main hub, -1 starts no feed.
    switch (main ? main->productType : -1) {
    case 0:
        list->RequestHighLowMatch();
        break;
    case 1:
        list->StartWarningTopics();
        break;
    case 2:
        list->SubscribeCowBearTopics();
        break;
    case 3:
    case 5:
        list->PrepareSymbolsRequest();
        break;
    default:
        break;
    }
}

void StockListPageUI::OpenSymbol(const std::string& symbol, const std::string&)
{
    m_openedSymbol = symbol;
    if (m_list)
        m_list->SelectRowBySymbol(symbol);
    ShowOpenedStock();
}

void StockListPageUI::ShowOpenedStock()
{
    // The row is looked up afresh each time and not kept, because a reload may replace the rows. A
    // symbol no longer in the list blanks both captions.
    const MyStockInfo* row = m_list && !m_openedSymbol.empty() ? m_list->FindRow(m_openedSymbol) : nullptr;
    if (m_nameLabel)
        m_nameLabel->SetCaption(row ? row->name + "  " + row->symbol : std::string());
    if (m_quoteLabel)
        m_quoteLabel->SetCaption(row ? row->priceText + " " + row->changeText : std::string());
}

void StockListPageUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    PlaceList();
    ShowOpenedStock();
}

void StockListPageUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden page only clears the flag, and its next OnShow does the loading. The message still
    // goes on to the base class.
    if (message.id == EventStockGroupsReady || message.id == EventGroupsChanged) {
        m_loaded = false;
        if (IsVisible())
            LoadFirstGroup();
    }
    CustomUI::OnEvent(message, handled);
}

#include "screens/strategy/ScoutPageframeUI.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/TextRoutines.h"
#include "shell/UiMessagePost.h"
#include "stream/StreamEvents.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenSubscriptions.h"

#include <cstdio>

namespace {

constexpr const char* kWarningDestination = "/topic/longShortWarning";
constexpr int kEveryWindow = -1;
constexpr int kSideBits = 0xF0;
constexpr int kFilterBits = 0x0F;

// A body of a destination as the program's text, not JSON-unescaped.
std::string ProgramText(const std::string& body)
{
    std::string text;
    DecodeUtf8Text(body, text, false);
    return text;
}

void SetDown(VC_Button* button, bool down)
{
    if (button)
        button->SetDown(down);
}

bool IsDown(const VC_Button* button)
{
    return button && button->IsDown();
}

} // namespace

ScoutPageframeUI::ScoutPageframeUI()
{
    m_pools[0].destination = "/topic/poolFilter";
    m_pools[1].destination = "/topic/poolEmptyFilter";
}

ScoutPageframeUI::~ScoutPageframeUI() = default;

void ScoutPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    for (int i = 0; i < kFilterCount; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        m_longFilters[slot] = BindControlAs<VC_Button>(*this, "FilterLongButton" + std::to_string(i));
        m_shortFilters[slot] = BindControlAs<VC_Button>(*this, "FilterShortButton" + std::to_string(i));
        OnControlClick(m_longFilters[slot], [this](VC_Control*) { OnFilterClick(); });
        OnControlClick(m_shortFilters[slot], [this](VC_Control*) { OnFilterClick(); });
    }
    m_allButton = BindControlAs<VC_Button>(*this, "AllButton");
    OnControlClick(m_allButton, [this](VC_Control*) { OnAllClick(); });
    m_longButton = BindControlAs<VC_Button>(*this, "LongButton");
    OnControlClick(m_longButton, [this](VC_Control*) { OnLongClick(); });
    m_shortButton = BindControlAs<VC_Button>(*this, "ShortButton");
    OnControlClick(m_shortButton, [this](VC_Control*) { OnShortClick(); });
    m_historyButton = BindControlAs<VC_Button>(*this, "HistoryButton");
    OnControlClick(m_historyButton, [this](VC_Control*) { OnHistoryClick(); });
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOkClick(); });
}

void ScoutPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        // A busy sign the page raised does not outlive it.
        LowerBusy();
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(0);
    // The page shown again starts its list at the top.
    m_listOf = kListOfNone;
    m_busyShown = false;
    // Hidden through the morning's reset, the page shows none of the day before's warnings.
    ReadHeldBodies();
    if (m_warningBody.empty()) {
        if (ViewStockUI* list = GetStockList())
            list->SetStockList({});
        BroadcastUiMessage(EventBusyIndicator, 1, 0, kEveryWindow);
        m_busyShown = true;
        m_busyLeft = kBusyLimit;
    }
    ForgetPoolIds();
    ShowControl(m_okButton, false);
    SetDown(m_allButton, true);
    OnAllClick();
    OnOkClick();
    ShowControl(addButton, true);
    std::printf("scout: page shown%s\n", IsHistoryMode() ? " in history mode" : "");
}

void ScoutPageframeUI::FitToMainFrame()
{
    FitListPage();
    // The page offers the stock's real-time chart and its signal K-lines only.
    ShowFirstTabButtons(2);
    if (bgPanel && m_okButton)
        m_okButton->SetTop(bgPanel->GetTop() + bgPanel->GetHeight() - m_okButton->GetHeight());
}

bool ScoutPageframeUI::IsHistoryMode() const
{
    return IsDown(m_historyButton);
}

// --- the buttons ---

void ScoutPageframeUI::OnFilterClick()
{
    SetDown(m_allButton, false);
    SetDown(m_longButton, false);
    SetDown(m_shortButton, false);
    ShowControl(m_okButton, true);
}

void ScoutPageframeUI::OnAllClick()
{
    const bool down = IsDown(m_allButton);
    for (std::size_t i = 0; i < kFilterCount; ++i) {
        SetDown(m_longFilters[i], down);
        SetDown(m_shortFilters[i], down);
    }
    SetDown(m_longButton, down);
    SetDown(m_shortButton, down);
    ShowControl(m_okButton, true);
}

void ScoutPageframeUI::OnLongClick()
{
    SetDown(m_longButton, true);
    SetDown(m_shortButton, false);
    if (IsHistoryMode()) {
        ShowPool(0);
        return;
    }
    SetDown(m_allButton, false);
    for (std::size_t i = 0; i < kFilterCount; ++i) {
        SetDown(m_longFilters[i], true);
        SetDown(m_shortFilters[i], false);
    }
    ShowControl(m_okButton, true);
}

void ScoutPageframeUI::OnShortClick()
{
    SetDown(m_longButton, false);
    SetDown(m_shortButton, true);
    if (IsHistoryMode()) {
        ShowPool(1);
        return;
    }
    SetDown(m_allButton, false);
    for (std::size_t i = 0; i < kFilterCount; ++i) {
        SetDown(m_longFilters[i], false);
        SetDown(m_shortFilters[i], true);
    }
    ShowControl(m_okButton, true);
}

void ScoutPageframeUI::OnOkClick()
{
    ShowControl(m_okButton, false);
    m_keys.clear();
    for (int i = 0; i < kFilterCount; ++i) {
        if (IsDown(m_longFilters[static_cast<std::size_t>(i)]))
            m_keys.insert(FilterKey(i, kLongSide));
        if (IsDown(m_shortFilters[static_cast<std::size_t>(i)]))
            m_keys.insert(FilterKey(i, kShortSide));
    }
    if (ViewStockUI* list = GetStockList())
        list->MarkRowsByKeySet(m_keys);
}

void ScoutPageframeUI::OnHistoryClick()
{
    std::array<VC_Button*, 2 * kFilterCount + 1> filters {};
    for (std::size_t i = 0; i < kFilterCount; ++i) {
        filters[i] = m_longFilters[i];
        filters[kFilterCount + i] = m_shortFilters[i];
    }
    filters.back() = m_allButton;
    if (IsHistoryMode()) {
        SetDown(m_longButton, false);
        SetDown(m_shortButton, false);
        for (VC_Button* button : filters) {
            SetDown(button, false);
            if (button)
                button->SetEnabled(false);
        }
        ShowControl(m_okButton, false);
        OnLongClick();
        return;
    }
    for (VC_Button* button : filters) {
        if (button)
            button->SetEnabled(true);
    }
    // The filters applied last come back; one changed since without OK is gone.
    for (const int32_t key : m_keys) {
        const int side = key & kSideBits;
        const int bits = key & kFilterBits;
        for (int i = 0; i < kFilterCount; ++i) {
            if (bits != (1 << i))
                continue;
            if (side == kLongSide)
                SetDown(m_longFilters[static_cast<std::size_t>(i)], true);
            else if (side == kShortSide)
                SetDown(m_shortFilters[static_cast<std::size_t>(i)], true);
        }
    }
    bool allLong = true;
    bool allShort = true;
    for (std::size_t i = 0; i < kFilterCount; ++i) {
        allLong = allLong && IsDown(m_longFilters[i]);
        allShort = allShort && IsDown(m_shortFilters[i]);
    }
    SetDown(m_longButton, allLong);
    SetDown(m_shortButton, allShort);
    SetDown(m_allButton, allLong && allShort);
    ShowWarnings();
}

// --- the streams ---

void ScoutPageframeUI::ShowWarnings(bool again)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    if (again && m_listOf == kListOfWarnings)
        list->KeepPlaceThroughNextLoad();
    m_listOf = kListOfWarnings;
    list->LoadScoutStocks(m_warningBody);
    list->MarkRowsByKeySet(m_keys);
    std::printf("scout: %zu warned stocks\n", list->GetRows().size());
}

bool ScoutPageframeUI::PoolShown(std::size_t pool) const
{
    return IsHistoryMode() && IsDown(pool == 0 ? m_longButton : m_shortButton);
}

void ScoutPageframeUI::ShowPool(std::size_t pool, bool again)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    if (again && m_listOf == static_cast<int>(pool))
        list->KeepPlaceThroughNextLoad();
    m_listOf = static_cast<int>(pool);
    list->LoadScoutStocks(m_pools[pool].body);
    std::printf("scout: %zu stocks of the %s pool\n", list->GetRows().size(), pool == 0 ? "long" : "short");
}

void ScoutPageframeUI::ForgetPoolIds()
{
    for (PoolStream& pool : m_pools)
        pool.id.clear();
}

void ScoutPageframeUI::SubscribePools()
{
    for (std::size_t i = 0; i < m_pools.size(); ++i) {
        PoolStream& pool = m_pools[i];
        Subscriptions().LatestMessage(pool.destination);
        // The pool names the subscription once a client carries it, anew after a reconnect: the
        // stream takes the new id and the body stored meanwhile.
        std::string id = Subscriptions().LatestMessageId(pool.destination);
        if (id.empty() || id == pool.id)
            continue;
        pool.id = std::move(id);
        pool.body = ProgramText(m_heldBodies.Read(pool.destination));
        if (PoolShown(i))
            ShowPool(i, true);
    }
}

void ScoutPageframeUI::ReadHeldBodies()
{
    std::string warnings = ProgramText(m_heldBodies.Read(kWarningDestination));
    if (warnings != m_warningBody) {
        m_warningBody = std::move(warnings);
        if (!IsHistoryMode())
            ShowWarnings(true);
    }
    for (std::size_t i = 0; i < m_pools.size(); ++i) {
        std::string body = ProgramText(m_heldBodies.Read(m_pools[i].destination));
        if (body == m_pools[i].body)
            continue;
        m_pools[i].body = std::move(body);
        if (PoolShown(i))
            ShowPool(i, true);
    }
}

void ScoutPageframeUI::LowerBusy()
{
    if (!m_busyShown)
        return;
    m_busyShown = false;
    BroadcastUiMessage(EventBusyIndicator, 0, 0, kEveryWindow);
}

void ScoutPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    SubscribePools();
    if (m_busyShown) {
        m_busyLeft -= seconds;
        if (m_busyLeft <= 0) {
            std::printf("scout: no warnings yet\n");
            LowerBusy();
        }
    }
}

void ScoutPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventLongShortWarningFeed:
        LowerBusy();
        m_warningBody = ProgramText(m_heldBodies.Read(kWarningDestination));
        if (!IsHistoryMode())
            ShowWarnings(true);
        handled = true;
        return;
    case EventLatestMessageReady: {
        const std::string id = "sub-" + std::to_string(message.param1);
        for (std::size_t i = 0; i < m_pools.size(); ++i) {
            if (m_pools[i].id.empty() || m_pools[i].id != id)
                continue;
            m_pools[i].body = ProgramText(m_heldBodies.Read(m_pools[i].destination));
            if (PoolShown(i))
                ShowPool(i, true);
            handled = true;
            return;
        }
        break;
    }
    case EventLatestMessageStreamError:
        ForgetPoolIds();
        break;
    case EventDailyReset:
        ForgetPoolIds();
        // The reset emptied the pool: what it said on a market day gone is not shown under the new one.
        ReadHeldBodies();
        break;
    default:
        break;
    }
    if (!handled)
        ViewPageframeUI::OnEvent(message, handled);
}

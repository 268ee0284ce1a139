// The stock page frame's UI messages (the data hub's replies, the streams, the analysis tabs' and
// the main frame's requests, keys and typed text) and its direct input: the search box, the rank
// buttons and the links of the information line.
#include "screens/stock/ViewPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "data/StockSearch.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/ManualUI.h"
#include "screens/stock/SignalFilterSettings.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/Countdown.h"
#include "shell/MainWindow.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"
#include "ui/MainFrameHost.h"
#include "ui/OwnScreenMessage.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kPlainClass = "ViewPageframeUI";
constexpr const char* kDeleteStockTag = "DELETE_STOCK";
constexpr int kDeleteQuestionText = 1036;
constexpr int kSavedText = 252;
constexpr int kUnauthorised = 401;
constexpr float kArm = 0.1f;
// The trades of the opened stock are asked again this long after each reply.
constexpr float kDetailsPoll = 5.0f;
constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kKeyInsert = 45;
constexpr int kKeyDelete = 46;

// Whether a search hit ("number name") is what was typed, its whole number or its whole name.
bool SearchRowIsTyped(const std::string& row, const std::string& text)
{
    const std::string number = StockNumberOfRow(row);
    return text == number || (row.size() > number.size() && row.compare(number.size() + 1, std::string::npos, text) == 0);
}

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

void ViewPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Only the answer to the frame's own save, also after the frame was left; a dialog's is the
    // dialog's.
    if (message.id == EventStockGroupsSaved && groupsSave.IsPending()) {
        const bool shown = IsVisible();
        if (groupsSave.Settle(*this, static_cast<int>(message.param1)) && shown)
            ShowMessageBox(GetString(kSavedText), "FINISH", MessageBoxRequest::ButtonsOk, 0, true);
        handled = true;
        return;
    }
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    const intptr_t sub = message.param2;
    const bool streamOfStock = openedStock && !openedStock->streamSymbol.empty() && message.text == openedStock->streamSymbol;
    for (const int refused : backgroundToken.TokenCame(message))
        AskAgainWithToken(refused);
    switch (message.id) {
    case EventGoBack:
        if (GetClassName() == kPlainClass) {
            if (MainFrameHost* frame = Frame())
                frame->GoBack(true);
        }
        handled = true;
        return;
    case EventOpenDetailPage:
        if (openedStock) {
            if (MainFrameHost* frame = Frame()) {
                symbolOnReturn = currentSymbol;
                frame->OpenDetailPage(currentSymbol, static_cast<int>(sub), GetClassName());
            }
        }
        handled = true;
        return;
    case EventLookAt:
        if (openedStock) {
            std::vector<std::string> symbols;
            if (stockList)
                stockList->CollectSymbols(symbols);
            if (!openedFromList)
                symbols.push_back(currentSymbol);
            std::string joined;
            for (const std::string& symbol : symbols)
                joined += (joined.empty() ? "" : ",") + symbol;
            OpenDetachedWindow(1, openedStock->symbol, joined);
        }
        handled = true;
        return;
    case EventStockPresetsRefreshed:
        BuildTabs(ProductMode());
        break;
    case EventStockStreamReady:
        if (streamOfStock) {
            openedStock->UpdateFromStream();
            RefreshQuote();
            UpdateInfoLine(openedStock.get());
            if (sub != 0)
                quoteCountdown = kArm;
        }
        break;
    case EventMatchDetailsPending:
        // The day's details are a REST reply: the stock's own, whether or not its stream is there.
        if (openedStock && message.text == "sub-" + openedStock->symbol)
            ticksPending = true;
        break;
    case EventSellBuyStreamReady:
        // The page asks for the day's sell/buy itself: its reply is the stock's own, whether or not
        // the stock's stream is there.
        if (openedStock && message.text == "sub-" + openedStock->symbol) {
            openedStock->UpdateFromStream();
            RefreshQuote();
            handled = true;
            return;
        }
        break;
    case EventStockStreamError:
        // The quote pool lost its connection. What the page shows stays, and its requests go on:
        // the pool subscribes the held quote again, the hub refills the trades the gap missed, and
        // the next update takes the quote's id again.
        if (ProductMode() == 1)
            EnableProductOneFeeds();
        if (openedStock)
            openedStock->streamSymbol.clear();
        break;
    case EventLatestMessageReady:
        HandleBrixMessage(error);
        break;
    case EventLatestMessageStreamError:
        if (openedStock) {
            for (std::string* id : { &openedStock->cowBearMessage, &openedStock->kamaMessage, &openedStock->scoringMessage })
                id->clear();
        }
        break;
    case EventIndexStreamReady:
        if (!message.text.empty() && message.text == marketIndex1.subscriptionId)
            UpdateIndexSeries1();
        else if (!message.text.empty() && message.text == marketIndex2.subscriptionId)
            UpdateIndexSeries2();
        break;
    case EventIndexStreamError:
        marketIndex1.subscriptionId.clear();
        marketIndex2.subscriptionId.clear();
        break;
    case EventSellBuyDetailsReady:
        if (error == 0 && openedStock)
            RefreshQuote();
        break;
    case EventMatchDetailsReady:
        OnBackgroundReply(EventMatchDetailsReady, error);
        matchDetailsCountdown = kDetailsPoll;
        // Bars that waited for these trades are built without them.
        if (barsAwaitTrades) {
            barsAwaitTrades = false;
            BuildMinuteBars();
        }
        handled = true;
        return;
    case EventMinuteKLineReady:
        if (error == 0)
            TakeMinuteBars();
        OnBackgroundReply(EventMinuteKLineReady, error);
        break;
    case EventMinuteKLineHistoryReady:
        // The page's own bars are the 1-minute ones; the tabs read the other periods.
        if (sub == 1) {
            if (error == 0)
                TakeMinuteBars();
            OnBackgroundReply(EventMinuteKLineReady, error);
        }
        break;
    case EventEstimatedVolumeReady:
        if (error == 0)
            OnEstimatedVolumeReady();
        OnBackgroundReply(EventEstimatedVolumeReady, error);
        handled = true;
        return;
    case EventLargeTradingPowerReady:
        if (error == 0)
            BuildLargeTradeMinutes();
        OnBackgroundReply(EventLargeTradingPowerReady, error);
        handled = true;
        return;
    case EventTavTokenReady:
        // The new token: the chain starts again at once.
        if (error == 0) {
            strategyCountdowns.fill(0);
            ArmJoker907(kArm);
        }
        break;
    case EventTavStrategyHistoryReady:
        if (StrategyReplyOk(error))
            strategyCountdowns[sub == 901 ? History902 : CowBearHistory] = kArm;
        handled = true;
        return;
    case EventTavCowbearHistoryReady:
        if (StrategyReplyOk(error))
            strategyCountdowns[LongShortHistory] = kArm;
        handled = true;
        return;
    case EventTavLongShortHistoryBySymbolReady:
        if (StrategyReplyOk(error))
            SendToOwnScreens(*this, EventStrategyChainDone, 0, 0);
        handled = true;
        return;
    case EventTavJokerHistoryOfReady:
        if (StrategyReplyOk(error)) {
            switch (sub) {
            case 907:
                strategyCountdowns[Joker908] = kArm;
                break;
            case 908:
                strategyCountdowns[Joker909] = kArm;
                break;
            case 909:
                strategyCountdowns[Joker910] = kArm;
                break;
            case 910:
                strategyCountdowns[History901] = kArm;
                break;
            default:
                break;
            }
        }
        handled = true;
        return;
    case EventKeyDown:
        HandleKey(error, handled);
        if (handled)
            return;
        break;
    case EventTextInput:
        if (GetClassName() == kPlainClass)
            HandleTypedText(message.text);
        handled = true;
        return;
    case EventDailyReset:
        ticksPending = false;
        largeTradeCountdown = 0;
        estimatedVolumeCountdown = 0;
        marketIndex1.ClearQuote();
        marketIndex2.ClearQuote();
        marketIndex1.subscriptionId.clear();
        marketIndex2.subscriptionId.clear();
        ResetStreams();
        RestartStrategyHistories();
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void ViewPageframeUI::OnBackgroundReply(int event, int error)
{
    if (error == kUnauthorised) {
        backgroundToken.Refused(Hub(), event);
        return;
    }
    // The bars are polled in the session; refused, they are asked again sooner, at the pace of
    // every refusal, and the chart keeps saying that they are on their way.
    if (event == EventMinuteKLineReady) {
        if (error == 0)
            minuteBarRetry.Answered();
        else
            minuteBarRetry.Arm(minuteBarCountdown);
    }
}

void ViewPageframeUI::AskAgainWithToken(int event)
{
    switch (event) {
    case EventMinuteKLineReady:
        ArmNoLaterThan(minuteBarCountdown, kArm);
        break;
    case EventMatchDetailsReady:
        ArmNoLaterThan(matchDetailsCountdown, kArm);
        break;
    case EventEstimatedVolumeReady:
        ArmNoLaterThan(estimatedVolumeCountdown, kArm);
        break;
    case EventLargeTradingPowerReady:
        ArmNoLaterThan(largeTradeCountdown, kArm);
        break;
    default:
        break;
    }
}

void ViewPageframeUI::RestartStrategyHistories()
{
    // The finished session's strategy signals go with it: the tabs drop their tags at once, and the
    // chain asks for the new day's as it does for a stock opened now (the reset comes also at 09:00,
    // and a chain left idle would give the session none).
    if (ProductMode() != 2 || !openedStock || currentSymbol.empty())
        return;
    if (GameCenter* hub = Hub())
        EmptyFor(hub->symbolSignalHistoryList, currentSymbol);
    strategyCountdowns.fill(0);
    ArmJoker907(kArm);
    SendToOwnScreens(*this, EventStrategyChainDone, 0, 0);
}

void ViewPageframeUI::RestartStrategyChain()
{
    strategyCountdowns.fill(0);
    ArmJoker907(strategyRetry.Refused());
}

void ViewPageframeUI::ShowListError(int code)
{
    if (ViewStockUI* list = GetStockList())
        list->ShowLoadFailed();
    ShowErrorCode(code);
}

bool ViewPageframeUI::StrategyReplyOk(int error)
{
    if (error == 0) {
        strategyRetry.Answered();
        return true;
    }
    if (error == kUnauthorised) {
        if (GameCenter* hub = Hub())
            hub->RequestTavAuth(GetClassName());
        return false;
    }
    // The strategy signals are read in the background: the chain starts again quietly, at the
    // pace of every refusal.
    RestartStrategyChain();
    return false;
}

void ViewPageframeUI::ResetStreams()
{
    strategyCountdowns.fill(0);
    joker907Poll.Stop();
    if (ProductMode() == 1)
        EnableProductOneFeeds();
    if (!openedStock)
        return;
    openedStock->ResetQuote();
    ResetOpenedStock(currentSymbol);
    openedStock->streamSymbol.clear();
}

void ViewPageframeUI::HandleBrixMessage(int number)
{
    if (!openedStock)
        return;
    MyStockInfo& record = *openedStock;
    const std::string id = "sub-" + std::to_string(number);
    const auto latest = [](const std::string& topic, bool unescape) {
        std::string body;
        DecodeUtf8Text(BrixwoldStomp::GetLatestMessage(topic), body, unescape);
        return body;
    };
    if (!record.cowBearTopic.empty() && record.cowBearMessage == id) {
        if (GameCenter* main = MainHub())
            record.ParseSignalMessage(latest(record.cowBearTopic, true), SignalFilterSettings::Of(*main));
    } else if (!record.kamaTopic.empty() && record.kamaMessage == id) {
        record.ApplyKamaMessage(latest(record.kamaTopic, false));
    } else if (!record.scoringTopic.empty() && record.scoringMessage == id) {
        record.ApplyScoringMessage(latest(record.scoringTopic, false));
    }
}

void ViewPageframeUI::HandleKey(int key, bool& handled)
{
    switch (key) {
    case kKeyInsert:
        if (plusButton && plusButton->IsVisible())
            OpenAddStock();
        handled = true;
        return;
    case kKeyDelete:
        if (GetClassName() == kPlainClass && openedStock) {
            ShowMessageBox(GetString(kDeleteQuestionText, HtmlEscaped(openedStock->code), HtmlEscaped(openedStock->name)),
                kDeleteStockTag, MessageBoxRequest::ButtonsOkCancel, 0, true);
        }
        handled = true;
        return;
    case kKeyUp:
    case kKeyDown: {
        const bool searching = addEdit && addEdit->IsFocused();
        if (!searching && stockList && stockList->IsVisible()) {
            if (key == kKeyUp)
                stockList->SelectPreviousRow();
            else
                stockList->SelectNextRow();
        }
        handled = true;
        return;
    }
    default:
        return;
    }
}

void ViewPageframeUI::HandleTypedText(const std::string& text)
{
    // A dialog in front, or a field that has the focus, takes the typing itself.
    const ManualUI* manual = manualDialog.Peek();
    if (manual && manual->IsVisible())
        return;
    Desktop* desktop = GetManager() ? GetManager()->GetDesktop() : nullptr;
    if (!addEdit || (desktop && desktop->GetFocusedControl()))
        return;
    addEdit->SetText(text);
    addEdit->SetFocus();
    addEdit->SetCaretFromX(9999);
}

void ViewPageframeUI::OnSearchTextChanged()
{
    if (!addEdit || !searchListBox || m_searchTextFromList)
        return;
    const std::string text = addEdit->GetText();
    if (text.empty()) {
        searchListBox->Hide();
        return;
    }
    std::vector<std::string> rows = SearchStockRows(text);
    searchListBox->SetItems(rows);
    searchListBox->SetRowIndex(-1);
    searchListBox->GetVScrollBar().SetPosition(0);
    searchListBox->Show();
    searchListBox->BringToFront();
    // The one hit opens at once only when it is what was typed, a whole number or name: a hit of a
    // few first digits would open before the rest of the number is typed, and the rest would then
    // start a search of its own.
    if (rows.size() == 1 && SearchRowIsTyped(rows.front(), text))
        SearchOpen(rows.front());
}

void ViewPageframeUI::SearchOpen(const std::string& rowText)
{
    OpenSymbol(StockNumberOfRow(rowText), {});
    ShowControl(searchListBox, false);
    if (addEdit)
        addEdit->SetText({});
}

void ViewPageframeUI::OnSearchKeyDown(int key)
{
    if (!addEdit || !searchListBox || !searchListBox->IsVisible())
        return;
    const std::vector<std::string>& rows = searchListBox->GetItems();
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return;
    int row = searchListBox->GetRowIndex();
    switch (key) {
    case kKeyEnter:
        if (row < 0 || row >= count) {
            // Without a hit chosen, the stock whose number or name was typed whole, else the first.
            const std::string typed = addEdit->GetText();
            const auto exact = std::find_if(rows.begin(), rows.end(), [&](const std::string& hit) { return SearchRowIsTyped(hit, typed); });
            m_searchTextFromList = true;
            addEdit->SetText(exact != rows.end() ? *exact : rows.front());
            m_searchTextFromList = false;
        }
        SearchOpen(addEdit->GetText());
        return;
    case kKeyUp:
        row = row <= 0 || row >= count ? count - 1 : row - 1;
        break;
    case kKeyDown:
        row = row < 0 || row >= count - 1 ? 0 : row + 1;
        break;
    default:
        return;
    }
    searchListBox->SetRowIndex(row);
    ScrollSearchRowIntoView(row);
    // Browsing the hits shows the hit in the box without searching again.
    m_searchTextFromList = true;
    addEdit->SetText(rows[static_cast<std::size_t>(row)]);
    m_searchTextFromList = false;
}

void ViewPageframeUI::ScrollSearchRowIntoView(int row)
{
    const int height = searchListBox->GetItemHeight();
    const int top = row * height;
    const int scrolled = searchListBox->GetScrollY();
    int position = scrolled;
    if (top < scrolled)
        position = top;
    else if (top + height > scrolled + searchListBox->GetHeight())
        position = top + height - searchListBox->GetHeight();
    if (position == scrolled)
        return;
    searchListBox->GetVScrollBar().SetPosition(position);
    searchListBox->GetVScrollBar().Tick();
}

void ViewPageframeUI::OnSearchMouseDown()
{
    if (addEdit)
        addEdit->SetText({});
    ShowControl(searchListBox, false);
}

void ViewPageframeUI::OnSearchListMouseUp()
{
    if (!searchListBox)
        return;
    const int row = searchListBox->GetRowIndex();
    const std::vector<std::string>& rows = searchListBox->GetItems();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    OpenSymbol(StockNumberOfRow(rows[static_cast<std::size_t>(row)]), {});
    searchListBox->Hide();
}

void ViewPageframeUI::OnRankButtonClick(VC_Control* control)
{
    for (VC_Button* arrow : arrowButtons)
        ShowControl(arrow, false);
    int index = -1;
    for (int i = 0; i < kRankButtonCount; ++i) {
        if (control && rankButtons[static_cast<std::size_t>(i)] == control)
            index = i;
    }
    if (index < 0)
        return;
    if (index == rankColumn) {
        if (++rankState > 2)
            rankState = 0;
    } else {
        rankColumn = index;
        rankState = 1;
    }
    VC_Button* arrow = arrowButtons[static_cast<std::size_t>(index)];
    if (arrow && (rankState == 1 || rankState == 2)) {
        arrow->Show();
        arrow->SetDown(rankState == 1);
    }
}

void ViewPageframeUI::OnLinkClicked(VC_Control*, const std::string& link)
{
    if (MainFrameHost* frame = Frame())
        frame->FollowStockHeaderLink(link, currentSymbol);
}

void ViewPageframeUI::OpenLinkInMainFrame()
{
    if (GetClassName() == kPlainClass)
        return;
    if (MainFrameHost* frame = Frame())
        frame->OpenStock(currentSymbol, {}, {}, {});
}

// The watch-list chart view's left column and header: the group's stocks as live rows, sorted by the
// rank buttons, scrolled by dragging, tapped to become the current stock; each row's stream; the
// header line of the current stock; and the three index quotes of the top bar.
#include "screens/watchchart/ViewKamaUI.h"

#include "data/ChipsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "data/StockListHolds.h"
#include "data/StockPreset.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/NumberFormat.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"
#include "stream/DravelFutureStomp.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscribedFuture.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/MarketColours.h"
#include "ui/QuoteHours.h"
#include "ui/ScreenHubs.h"
#include "ui/StockInfo.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1, 1, 1, 1 };

constexpr float kSilentSeconds = 10.0f;

void SetLabel(VC_Label* label, const std::string& text, const ColorF& colour)
{
    if (!label)
        return;
    label->SetCaption(text);
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

int TextWidth(VC_Label& label, const std::string& text)
{
    Canvas& canvas = label.GetCanvas();
    canvas.SetTextStyle(label.GetFont());
    int width = 0, height = 0;
    canvas.MeasureText(text, width, height);
    return width;
}

} // namespace

StockInfo* ViewKamaUI::CreateStockInfo(std::string code)
{
    const auto* preset = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
    if (!preset)
        return nullptr;
    for (const auto& stock : stockCache) {
        if (stock->symbol == code)
            return stock.get();
    }
    auto stock = std::make_unique<StockInfo>();
    stock->symbol = code;
    stock->code = code;
    stock->name = preset->Name;
    stock->classification = preset->Classification;
    stock->classifyCode = preset->ClassifyCode;
    stock->shares = preset->NumberOfShares;
    // A row starts unsubscribed: the screen's update takes its stream.
    stock->streamSymbol.clear();
    stock->UpdateFromStream();
    stock->updated = false;
    stockCache.push_back(std::move(stock));
    return stockCache.back().get();
}

void ViewKamaUI::SelectGroup(ViewGroupItem* item)
{
    ClearContent();
    if (!item)
        return;
    // The selector shows the group it holds (the base's caption, which this override takes over).
    if (groupButton)
        groupButton->SetCaption(item->name);
    for (const std::string& code : item->stocks) {
        if (StockInfo* stock = CreateStockInfo(code))
            shownStocks.push_back(stock);
    }
    SortContent();
    if (currentStock)
        return;
    RestartChart(true, currentSymbol);
    if (shownStocks.empty()) {
        if (descriptionViewer) {
            descriptionViewer->documentText.clear();
            descriptionViewer->ApplyDocument(false, 0);
        }
        return;
    }
    StockInfo* chosen = shownStocks.front();
    for (StockInfo* stock : shownStocks) {
        if (stock->symbol == currentSymbol) {
            chosen = stock;
            break;
        }
    }
    currentStock = chosen;
    currentStock->selected = true;
    currentSymbol = chosen->symbol;
    ShowStockHeader(currentStock);
}

void ViewKamaUI::RestartChart(bool clearLightLists, const std::string& leaving)
{
    if (GameCenter* hub = CurrentHub()) {
        const auto clear = [&](auto& list) { StockListHolds::Clear(hub, list, leaving); };
        clear(hub->dayKLineList);
        clear(hub->weekKLineList);
        clear(hub->monthKLineList);
        if (clearLightLists) {
            clear(hub->dayCandleList);
            clear(hub->weekCandleList);
            clear(hub->monthCandleList);
        }
        clear(hub->corporateLists[0]);
        for (auto& list : hub->minuteKLineLists)
            clear(list);
        clear(hub->sellBuyMinuteList);
    }
    StartMinuteKPolls();
    userScrolled = false;
    crosshairOn = false;
    pendingInfoBar = -1;
    hoverIndex = -1;
    SelectChartMode(ModeButton(std::clamp(chartMode, 0, kModeCount - 1)));
}

void ViewKamaUI::SortContent()
{
    if (!currentGroup)
        return;
    const auto by = [this](auto key, bool ascending) {
        std::stable_sort(shownStocks.begin(), shownStocks.end(), [&](const StockInfo* a, const StockInfo* b) {
            return ascending ? key(a) < key(b) : key(b) < key(a);
        });
    };
    const bool down = sortColumn >= 0 && sortColumn < kRankCount && rankButtons[static_cast<std::size_t>(sortColumn)]
        && rankButtons[static_cast<std::size_t>(sortColumn)]->IsDown();
    if (sortColumn == 0)
        by([](const StockInfo* s) { return s->changePercent; }, down);
    else if (sortColumn == 1)
        by([](const StockInfo* s) { return s->totalVolume; }, !down);
    else if (sortColumn == 2)
        by([](const StockInfo* s) { return s->netAmount; }, !down);
    const int rowHeight = stockBasePanel ? stockBasePanel->GetHeight() : 0;
    int position = 0;
    for (StockInfo* stock : shownStocks) {
        stock->height = rowHeight;
        stock->top = position;
        position += rowHeight;
    }
    if (scrollBar2) {
        const int panelHeight = stockListPanel ? stockListPanel->GetHeight() : 0;
        const int maximum = std::max(0, std::max(position, panelHeight) - panelHeight);
        scrollBar2->SetMax(maximum);
        scrollBar2->SetPosition(0);
        if (UI_ScrollCtrl* scroller = GetListScroller())
            scroller->Attach(scrollBar2, false);
    }
}

void ViewKamaUI::OnRankButtonClick(VC_Control* button)
{
    int picked = -1;
    for (int i = 0; i < kRankCount; ++i) {
        VC_Button* rank = rankButtons[static_cast<std::size_t>(i)];
        VC_Button* arrow = arrawButtons[static_cast<std::size_t>(i)];
        if (rank && button && rank == button) {
            picked = i;
            if (arrow) {
                arrow->Show();
                arrow->SetDown(rank->IsDown());
            }
        } else {
            if (rank)
                rank->SetDown(false);
            if (arrow)
                arrow->Hide();
        }
    }
    if (picked < 0)
        return;
    sortColumn = picked;
    SortContent();
}

StockInfo* ViewKamaUI::HitTestStockRow(int x, int y) const
{
    if (!currentGroup || shownStocks.empty() || !stockListPanel)
        return nullptr;
    const int left = stockListPanel->GetLeft();
    const int right = left + stockListPanel->GetWidth();
    const int scroll = scrollBar2 ? scrollBar2->GetPosition() : 0;
    for (StockInfo* stock : shownStocks) {
        const int top = stock->top + stockListPanel->GetTop() - scroll;
        if (x > left && x < right && y > top && y < top + stock->height)
            return stock;
    }
    return nullptr;
}

void ViewKamaUI::OnStockListPointerDown(int, int x, int y)
{
    if (UI_ScrollCtrl* scroller = GetListScroller())
        scroller->OnPointerDown(x, y);
    const int left = stockListPanel ? stockListPanel->GetLeft() : 0;
    const int top = stockListPanel ? stockListPanel->GetTop() : 0;
    pressedStock = HitTestStockRow(x + left, y + top);
}

void ViewKamaUI::OnStockListPointerMove(int x, int y)
{
    if (UI_ScrollCtrl* scroller = GetListScroller())
        scroller->OnPointerMove(x, y);
}

void ViewKamaUI::OnStockListPointerUp(int, int x, int y)
{
    UI_ScrollCtrl* scroller = GetListScroller();
    if (scroller)
        scroller->OnPointerUp(x, y);
    const bool tap = !scroller || scroller->GetMoved() <= DragThresholdY;
    const int left = stockListPanel ? stockListPanel->GetLeft() : 0;
    const int top = stockListPanel ? stockListPanel->GetTop() : 0;
    StockInfo* released = HitTestStockRow(x + left, y + top);
    StockInfo* pressed = pressedStock;
    pressedStock = nullptr;
    if (!tap || !released || released != pressed)
        return;
    if (released == currentStock) {
        if (!released->selected) {
            released->selected = true;
            currentSymbol = released->symbol;
            return;
        }
        if (!xPanel || !stockListPanel)
            return;
        const int scroll = scrollBar2 ? scrollBar2->GetPosition() : 0;
        const int xLeft = xPanel->GetLeft() - stockListPanel->GetLeft();
        const int xTop = xPanel->GetTop() - stockListPanel->GetTop() + released->top - scroll;
        if (x > xLeft && x < xLeft + xPanel->GetWidth() && y > xTop && y < xTop + xPanel->GetHeight())
            RemoveCurrentStockFromGroup();
        return;
    }
    for (StockInfo* stock : shownStocks)
        stock->selected = false;
    released->selected = true;
    currentStock = released;
    const std::string leaving = currentSymbol;
    currentSymbol = released->symbol;
    ShowStockHeader(currentStock);
    RestartChart(false, leaving);
}

void ViewKamaUI::DrawStockList(VC_Control* panel)
{
    if (!panel)
        return;
    const int scroll = scrollBar2 ? scrollBar2->GetPosition() : 0;
    const int height = panel->GetHeight();
    StockInfo* last = nullptr;
    int lastTop = 0;
    for (StockInfo* stock : shownStocks) {
        const int top = stock->top - scroll;
        if (top >= height || top + stock->height <= 0) {
            stock->drawn = false;
            continue;
        }
        if (stock == currentStock) {
            last = stock;
            lastTop = top;
            continue;
        }
        DrawStockRow(*panel, *stock, 0, top);
    }
    if (last)
        DrawStockRow(*panel, *last, 0, lastTop);
}

void ViewKamaUI::DrawStockRow(VC_Control& panel, StockInfo& stock, int x, int y)
{
    ChartPainter& painter = Painter();
    const auto stamp = [&](VC_Control* control, const std::string* caption, const ColorF* colour) {
        if (control)
            painter.Stamp(*control, control->GetLeft() + x, control->GetTop() + y, caption, colour);
    };
    (void)panel;
    stock.drawn = true;
    stamp(stockBasePanel, nullptr, nullptr);
    int nameWidth = 0;
    if (stockNameLabel) {
        nameWidth = TextWidth(*stockNameLabel, stock.name);
        stamp(stockNameLabel, &stock.name, nullptr);
    }
    if (stockNoLabel && stockNameLabel) {
        const int left = stockNameLabel->GetLeft() + std::min(stockNameLabel->GetWidth(), nameWidth)
            + stockNoLabel->GetWidth() / 8 + x;
        painter.Stamp(*stockNoLabel, left, stockNoLabel->GetTop() + y, &stock.symbol, nullptr);
    }
    stamp(industryLabel, &stock.classification, nullptr);
    if (limitPanel && (stock.priceState == "5" || stock.priceState == "1")) {
        painter.SetColor(stock.priceState == "5" ? kRise : kFall);
        painter.FillRect(static_cast<float>(limitPanel->GetLeft() + x), static_cast<float>(limitPanel->GetTop() + y),
            static_cast<float>(limitPanel->GetWidth()), static_cast<float>(limitPanel->GetHeight()));
    }
    // The quote's colour is 0xBBGGRR: opaque in the packed form.
    ColorF changeColour;
    changeColour.FromRGBA(0xFF000000u | (static_cast<std::uint32_t>(stock.quoteColour) & 0xFFFFFFu));
    int priceWidth = 0;
    if (priceLabel) {
        priceWidth = TextWidth(*priceLabel, stock.priceText);
        stamp(priceLabel, &stock.priceText, &changeColour);
    }
    if (spreadLabel && priceLabel) {
        const int left = priceLabel->GetLeft() + std::min(priceLabel->GetWidth(), priceWidth) + x;
        painter.Stamp(*spreadLabel, left, spreadLabel->GetTop() + y, &stock.changeText, &changeColour);
    }
    stamp(volLabel, &stock.volumeText, nullptr);
    stamp(evalLabel, nullptr, nullptr);
    const std::string funds = stock.netAmountLabel + stock.netAmountText;
    stamp(fundsLabel, &funds, nullptr);
    if (linePanel) {
        const float W = static_cast<float>(linePanel->GetWidth());
        const float H = static_cast<float>(linePanel->GetHeight());
        const float left = static_cast<float>(linePanel->GetLeft() + x);
        const float top = static_cast<float>(linePanel->GetTop() + y);
        const float ratio = std::isfinite(stock.sellRatio) ? std::clamp(stock.sellRatio, 0.0f, 100.0f) : 50.0f;
        const float r = W * ratio / 100.0f;
        painter.SetColor(kRise);
        painter.FillRect(left + r, top, W - r, H);
        painter.SetColor(kFall);
        painter.FillRect(left, top, r, H);
    }
    if (stock.selected)
        stamp(stockShinePanel, nullptr, nullptr);
}

void ViewKamaUI::ShowStockHeader(StockInfo* stock)
{
    if (!descriptionViewer || !stock)
        return;
    const char* colour = stock->changePercent > 0 ? "#e13b3b" : (stock->changePercent < 0 ? "#31a931" : "#ffffff");
    descriptionViewer->documentText.clear();
    descriptionViewer->documentText.push_back(GetString(99, HtmlEscaped(stock->name), HtmlEscaped(stock->symbol))
        + GetString(114, colour, StringPrintf("%.2f", std::isfinite(stock->price) ? stock->price : 0.0),
            StringPrintf("%d", stock->totalVolume)));
    descriptionViewer->ApplyDocument(false, 0);
}

void ViewKamaUI::ForgetStockSubscriptions()
{
    for (StockInfo* stock : shownStocks)
        stock->streamSymbol.clear();
}

void ViewKamaUI::UpdateRowStreams(float dt)
{
    for (StockInfo* stock : shownStocks) {
        if (!stock)
            continue;
        if (stock->streamSymbol.empty()) {
            stock->streamSymbol = Subscriptions().Quote(stock->symbol);
            if (!stock->streamSymbol.empty())
                stock->UpdateFromStream();
            stock->streamSilence = 0;
        }
        if (stock->drawn && !stock->exchange.empty() && stock->sellBuyCountdown > 0) {
            stock->sellBuyCountdown -= dt;
            if (stock->sellBuyCountdown <= 0) {
                if (GameCenter* hub = CurrentHub())
                    hub->RequestSellBuyDetails(stock->symbol, false, GetClassName());
            }
        }
        if (!stock->streamSymbol.empty() && !stock->updated) {
            stock->streamSilence += dt;
            if (stock->streamSilence > kSilentSeconds)
                stock->streamSymbol.clear();
        }
    }
}

UI_ScrollCtrl* ViewKamaUI::GetListScroller()
{
    if (!stockListScroller)
        stockListScroller = NewScrollCtrl();
    return stockListScroller.get();
}

UI_ScrollCtrl* ViewKamaUI::GetSubChartTabScroller()
{
    if (!subChartTabScroller)
        subChartTabScroller = NewScrollCtrl();
    return subChartTabScroller.get();
}

void ViewKamaUI::ShowIndexDashes()
{
    for (VC_Label* label : { tseLabel, tseDecLabel, twoLabel, twoDecLabel, txfLabel, txfDecLabel })
        SetLabel(label, "- -", kWhite);
}

void ViewKamaUI::ShowIndexFigure(VC_Label* value, VC_Label* change, double price, double difference, double percent, bool old)
{
    if (!std::isfinite(difference) || !std::isfinite(percent))
        difference = percent = 0;
    const ShownChange shown = ChangeAndPercentText(difference, percent);
    const std::string text = shown.Arrow() + shown.text;
    const ColorF colour = streamlook::Colour(old, shown.sign > 0 ? kRise : shown.sign < 0 ? kFall : kWhite);
    SetLabel(value, std::isfinite(price) ? StringPrintf("%.02f", price) : std::string("- -"), colour);
    SetLabel(change, text, colour);
}

void ViewKamaUI::OnStreamLookTurned()
{
    for (const bool exchange : { true, false }) {
        const std::string& destination = exchange ? tseDestination : twoDestination;
        const std::string& id = exchange ? tseSubscriptionId : twoSubscriptionId;
        const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination);
        if (record && !record->IsEmpty() && !id.empty()) {
            UpdateIndexHeader(id);
        } else if (Looks().Old(StreamSource::Index(destination))) {
            // The record went with the connection: the figures shown stay, in the old look.
            for (VC_Label* label : { exchange ? tseLabel : twoLabel, exchange ? tseDecLabel : twoDecLabel })
                SetLabel(label, label ? label->GetCaption() : std::string(), kOldQuoteColour);
        }
    }
    UpdateIndexHeader(txfSubscriptionId);
}

bool ViewKamaUI::UpdateIndexHeader(const std::string& id)
{
    if (id.empty())
        return false;
    std::tm now {};
    GetTaiwanLocalTime(now);
    if (id == tseSubscriptionId || id == twoSubscriptionId) {
        const bool exchange = id == tseSubscriptionId;
        const SubscribedExponent* record
            = TukExponentStompClient::Instance().FindSubscription(exchange ? tseDestination : twoDestination);
        if (!record || record->IsEmpty())
            return false;
        double price = 0, change = 0, percent = 0, value = 0;
        int count = 0;
        std::string timeText;
        if (!record->GetQuote(price, change, percent, count, value, timeText))
            return false;
        // Before the open of a trading day no change counts yet.
        if (IsBeforeTheOpen(QuoteHoursNow()))
            change = percent = 0;
        ShowIndexFigure(exchange ? tseLabel : twoLabel, exchange ? tseDecLabel : twoDecLabel, price, change, percent,
            Looks().Old(StreamSource::Index(exchange ? tseDestination : twoDestination)));
        return true;
    }
    if (id != txfSubscriptionId)
        return false;
    const bool txfOld = Looks().Old(StreamSource::Future(txfDestination));
    SetLabel(txfLabel, txfLabel ? txfLabel->GetCaption() : std::string(), kWhite);
    SetLabel(txfDecLabel, txfDecLabel ? txfDecLabel->GetCaption() : std::string(), kWhite);
    const SubscribedFuture* record = DravelFutureStomp::FindSubscription(txfDestination);
    if (!record || record->IsEmpty())
        return false;
    double limitUp = 0, limitDown = 0, reference = 0, price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, totalVolume = 0;
    std::string timeText;
    record->GetBullBearRefPx(limitUp, limitDown, reference);
    if (!record->GetMatch(price, volume, totalVolume, value4, timeText, bid, ask))
        return false;
    // Without a reference price there is no change to show.
    double change = reference != 0 ? price - reference : 0.0;
    double percent = reference != 0 ? change / reference * 100.0 : 0.0;
    if (TodayTrades() && now.tm_hour == 8 && now.tm_min >= 25 && now.tm_min <= 44)
        change = percent = 0;
    ShowIndexFigure(txfLabel, txfDecLabel, price, change, percent, txfOld);
    return true;
}

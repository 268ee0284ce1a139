// The market overview's stock-futures list: the futures of the volume ranking with their live price
// and change, re-sorted by volume every second.
#include "screens/market/MarketUI.h"

#include "data/FuturePreset.h"
#include "data/GameCenter.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/NumberFormat.h"
#include "ui/MainFrameHost.h"

#include <cmath>
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/FutureMessageTarget.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameAccess.h"
#include "ui/MarketColours.h"
#include "ui/QuoteHours.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kDestinationText = 3111;
constexpr int kPriceFormat = 9;
const ColorF kRise { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kFall { 0.192f, 0.663f, 0.192f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
constexpr int kItemsPerRow = 4;

} // namespace

bool MarketUI::ParseRankingLine(const std::string& line, std::string& key, std::string& productCode)
{
    const std::size_t comma = line.find(',');
    // A line without a second field names no product.
    if (comma == std::string::npos || comma == 0)
        return false;
    key = line.substr(0, comma);
    std::string second = line.substr(comma + 1);
    const std::size_t end = second.find(',');
    if (end != std::string::npos)
        second.resize(end);
    if (second.empty())
        return false;
    productCode = second.substr(0, 3);
    return true;
}

void MarketUI::RebuildFutureRows()
{
    m_futureRows.clear();
    m_futuresSortedQuoted = false;
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    for (const std::string& line : hub->stockFuturesVolumeRanking.Get()) {
        std::string key, product;
        if (!ParseRankingLine(line, key, product))
            continue;
        const auto* future = dynamic_cast<const FuturePreset*>(GetFutureTable().FindByKey(product));
        if (!future)
            continue;
        if (future->Name.empty())
            std::printf("stock id %s\n", key.c_str());
        MarketFutureRow& row = m_futureRows.emplace_back();
        row.name = future->Name;
        row.key = key;
        row.stockName = future->StockName;
        row.destination = GetString(kDestinationText) + future->Code;
        row.contractCode = future->Code;
        row.tableOrder = future->GetId();
    }
    // The futures the new ranking lists again keep their streams (and the quotes their records
    // hold) through the rebuild; only those it no longer lists are let go.
    std::vector<std::string> listed;
    for (const MarketFutureRow& row : m_futureRows)
        listed.push_back(row.destination);
    KeepOnlyListed(m_heldFutureDestinations, std::move(listed),
        [this](const std::string& destination) { Subscriptions().ReleaseDestination(destination); });
}

bool MarketUI::RefreshFutureRow(MarketFutureRow& row)
{
    const SubscribedFuture* record = DravelFutureStomp::FindSubscription(row.destination);
    if (!record)
        return false;
    double bull = 0, bear = 0, reference = 0;
    record->GetBullBearRefPx(bull, bear, reference);
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string time;
    const bool matched = record->GetMatch(price, volume, total, value4, time, bid, ask);
    // From the reset to the open the stream may still carry the finished session's trade beside
    // the new day's reference: the future stands at that reference with nothing traded yet.
    const bool finished = matched && IsFinishedSessionsTrade(time);
    if (matched) {
        row.lastPrice = price;
        row.totalVolume = finished ? 0 : total;
    }
    if (!(reference > 0))
        return false;
    if (finished)
        row.lastPrice = reference;
    row.referencePrice = reference;
    // The change in whole cents: a price equal to its reference shows "0.00", never "-0.00".
    const double cents = std::round((row.lastPrice - reference) * 100.0);
    row.change = cents == 0 ? 0.0f : static_cast<float>(cents / 100.0);
    row.changePercent = static_cast<float>(row.change * 100) / static_cast<float>(reference);
    return true;
}

bool MarketUI::OnFutureRowMessage(const std::string& subscriptionId)
{
    if (subscriptionId.empty())
        return false;
    bool matched = false;
    FutureMessageTarget target(subscriptionId);
    for (MarketFutureRow& row : m_futureRows) {
        if (row.subscriptionId.empty())
            continue;
        if (target.IsOf(row.subscriptionId, row.destination)) {
            RefreshFutureRow(row);
            matched = true;
        }
    }
    return matched;
}

void MarketUI::RefreshFutureList()
{
    if (!m_futureList)
        return;
    std::vector<std::string> items;
    items.reserve(m_futureRows.size() * kItemsPerRow);
    m_futureListDestinations.clear();
    for (const MarketFutureRow& row : m_futureRows) {
        m_futureListDestinations.push_back(row.destination);
        items.push_back(row.name);
        // A future whose stream has brought no quote yet has no volume, price or change to show
        // (not a 0 of each), as the futures quote list shows it.
        if (!(row.referencePrice > 0)) {
            items.insert(items.end(), static_cast<std::size_t>(kItemsPerRow - 1), std::string());
            continue;
        }
        std::string volume;
        FormatThousands(row.totalVolume, volume);
        items.push_back(volume);
        items.push_back(GetString(kPriceFormat, row.lastPrice));
        items.push_back(GetString(kPriceFormat, static_cast<double>(row.change)) + "("
            + GetString(kPriceFormat, static_cast<double>(row.changePercent)) + "%)");
    }
    m_futureList->SetItems(std::move(items));
}

void MarketUI::DrawFutureItem(VC_Listbox& list, int item, const Rect& cell)
{
    if (IsOutsideMainFrameContent(*this, list))
        return;
    const std::vector<std::string>& items = list.GetItems();
    if (item < 0 || item >= static_cast<int>(items.size()))
        return;
    Canvas& canvas = list.GetCanvas();
    const std::string& text = items[static_cast<std::size_t>(item)];
    const int column = item % kItemsPerRow;
    TextStyle style = list.GetFont();
    if (column >= 2) {
        const std::size_t changeItem = static_cast<std::size_t>(column == 2 ? item + 1 : item);
        const std::string change = changeItem < items.size() ? items[changeItem] : std::string();
        style.textColor = change == "0.00(0.00%)" ? kEven : (!change.empty() && change[0] == '-' ? kFall : kRise);
        // A future whose stream is away keeps its price and change, in the grey of an old quote.
        const std::size_t line = static_cast<std::size_t>(item / kItemsPerRow);
        if (line < m_futureListDestinations.size())
            style.textColor = Looks().Colour(StreamSource::Future(m_futureListDestinations[line]), style.textColor);
    }
    if (column == 0) {
        style.hAlign = TextStyle::AlignLeft;
        style.vAlign = TextStyle::VAlignTop;
        canvas.SetTextStyle(style);
        int width = 0, height = 0;
        canvas.MeasureText(text, width, height);
        canvas.MoveTo(cell.left + list.GetTextPadding(), cell.top + (cell.bottom - cell.top - height) / 2);
    } else {
        canvas.SetTextStyle(style);
    }
    canvas.TextOut(text);
    m_painter->SetColor(kGrid);
    m_painter->Line(static_cast<float>(list.GetLeft() + cell.left), static_cast<float>(list.GetTop() + cell.top),
        static_cast<float>(list.GetLeft() + cell.right), static_cast<float>(list.GetTop() + cell.top), 1);
}

void MarketUI::OnViewFuturesClicked()
{
    if (auto* frame = GetMainFrameHost())
        frame->OpenPageByClassName("FuturesUI", true, {});
}

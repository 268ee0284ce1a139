#include "ui/BestFiveLadder.h"

#include "Plinth/ui/VC_Label.h"
#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPrintf.h"
#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "stream/SubscribedFivePrice.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukStockStompClient.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"
#include "ui/StreamLook.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kLimitTolerance = 0.0001;
// A volume beyond what a whole lot count holds is taken as the largest one.
constexpr float kLargestVolume = 2.0e9f;

// Seconds of a "YYYY/MM/DD hh:mm:ss" time counted from a fixed day; -1 when it cannot be read.
long long SecondsOf(const std::string& time)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(time.c_str(), "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
        return -1;
    // Days of the proleptic Gregorian calendar (any day numbers give a number).
    y -= mo <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153LL * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return days * 86400 + h * 3600 + mi * 60 + s;
}

int32_t Rounded(float volume)
{
    return static_cast<int32_t>(std::trunc(std::clamp(volume, -kLargestVolume, kLargestVolume) + 0.5f));
}

void ShareBar(ChartPainter& painter, const BestFiveStamps& c, float sellPercent)
{
    if (!c.greenPanel || !c.redPanel)
        return;
    const float s = std::clamp(std::isfinite(sellPercent) ? sellPercent : 50.0f, 0.0f, 100.0f) / 100;
    const int t = c.greenPanel->GetWidth();
    const int redWidth = static_cast<int>(std::trunc(static_cast<float>(t) * (1 - s)));
    const int savedRed = c.redPanel->GetWidth();
    c.greenPanel->SetWidth(t - redWidth);
    c.redPanel->SetWidth(redWidth);
    painter.Stamp(*c.greenPanel, c.greenPanel->GetLeft(), c.greenPanel->GetTop(), nullptr, nullptr);
    painter.Stamp(*c.redPanel, c.greenPanel->GetLeft() + t - redWidth, c.greenPanel->GetTop(), nullptr, nullptr);
    c.greenPanel->SetWidth(t);
    c.redPanel->SetWidth(savedRed);
    const std::string buyRate = StringPrintf("%.01f%%", static_cast<double>((1 - s) * 100));
    const std::string sellRate = StringPrintf("%.01f%%", static_cast<double>(s * 100));
    if (c.buyRateLabel)
        painter.Stamp(*c.buyRateLabel, c.buyRateLabel->GetLeft(), c.buyRateLabel->GetTop(), &buyRate, nullptr);
    if (c.sellRateLabel)
        painter.Stamp(*c.sellRateLabel, c.sellRateLabel->GetLeft(), c.sellRateLabel->GetTop(), &sellRate, nullptr);
}

// Column titles framed red on the bid side and green on the ask side.
void Titles(ChartPainter& painter, const BestFiveStamps& c)
{
    if (!c.buyVTitleLabel || !c.buyTitleLabel || !c.sellTitleLabel || !c.sellVTitleLabel)
        return;
    painter.SetColor(kRiseColour);
    painter.Outline(static_cast<float>(c.buyVTitleLabel->GetLeft()), static_cast<float>(c.buyVTitleLabel->GetTop()),
        static_cast<float>(c.buyTitleLabel->GetLeft() + c.buyTitleLabel->GetWidth() - c.buyVTitleLabel->GetLeft()),
        static_cast<float>(c.buyVTitleLabel->GetHeight()));
    painter.Stamp(*c.buyVTitleLabel, c.buyVTitleLabel->GetLeft(), c.buyVTitleLabel->GetTop(), nullptr, nullptr);
    painter.Stamp(*c.sellVTitleLabel, c.sellVTitleLabel->GetLeft(), c.sellVTitleLabel->GetTop(), nullptr, nullptr);
    painter.SetColor(kFallColour);
    painter.Outline(static_cast<float>(c.sellTitleLabel->GetLeft()), static_cast<float>(c.sellTitleLabel->GetTop()),
        static_cast<float>(c.sellVTitleLabel->GetLeft() + c.sellVTitleLabel->GetWidth() - c.sellTitleLabel->GetLeft()),
        static_cast<float>(c.sellVTitleLabel->GetHeight()));
    painter.Stamp(*c.buyTitleLabel, c.buyTitleLabel->GetLeft(), c.buyTitleLabel->GetTop(), nullptr, nullptr);
    painter.Stamp(*c.sellTitleLabel, c.sellTitleLabel->GetLeft(), c.sellTitleLabel->GetTop(), nullptr, nullptr);
}

// One side's rows; the bars of both sides step by the bid volume label's height, each label by its own.
void Levels(ChartPainter& painter, const BestFiveBook::Levels& depth, int largestVolume, const BestFiveLook& look, VC_Control* bar,
    bool growLeft, int barStep, VC_Label& volumeLabel, VC_Label& priceLabel)
{
    for (std::size_t i = 0; i < depth.size(); ++i) {
        const int row = static_cast<int>(i);
        const auto [price, volume] = depth[i];
        const int32_t v = Rounded(volume);
        if (bar && largestVolume > 0 && v >= 1) {
            const int full = bar->GetWidth();
            const int width = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(v) * full / largestVolume, full));
            bar->SetWidth(width);
            painter.Stamp(*bar, growLeft ? bar->GetLeft() + full - width : bar->GetLeft(), bar->GetTop() + row * barStep, nullptr,
                nullptr);
            bar->SetWidth(full);
        }
        const std::string volumeShown = v < 1 ? std::string("- -") : look.volumeText(v);
        painter.Stamp(volumeLabel, volumeLabel.GetLeft(), volumeLabel.GetTop() + row * volumeLabel.GetHeight(), &volumeShown, nullptr);
        std::string priceText = "- -";
        ColorF colour = kEvenColour;
        bool boxed = false;
        if (price > 0) {
            priceText = StringPrintf("%.02f", static_cast<double>(price));
            const double p = price;
            // Levels come as floats and the reference as a double: 83.70 as a float lies below
            // 83.70 as a double, so the two are compared in whole hundredths.
            const long long cents = std::llround(p * 100.0);
            const long long referenceCents = std::llround(look.reference * 100.0);
            // Without a reference no level rises or falls.
            if (!HasReference(look.reference)) {
            } else if (cents > referenceCents) {
                colour = kRiseColour;
                boxed = look.beyondLimits ? p >= look.limitUp : std::fabs(p - look.limitUp) <= kLimitTolerance;
            } else if (cents < referenceCents) {
                colour = kFallColour;
                boxed = look.beyondLimits ? p <= look.limitDown : std::fabs(p - look.limitDown) <= kLimitTolerance;
            }
        }
        const int top = priceLabel.GetTop() + row * priceLabel.GetHeight();
        if (boxed) {
            painter.SetColor(colour);
            painter.FillRect(static_cast<float>(priceLabel.GetLeft()), static_cast<float>(top), static_cast<float>(priceLabel.GetWidth()),
                static_cast<float>(priceLabel.GetHeight()));
            colour = kEvenColour;
        }
        painter.Stamp(priceLabel, priceLabel.GetLeft(), top, &priceText, &colour);
    }
}

} // namespace

void BestFiveStamps::Bind(UI& screen)
{
    const auto hidden = [&screen]<typename T>(T*& slot, const char* name) {
        slot = BindControlAs<T>(screen, name);
        ShowControl(slot, false);
    };
    hidden(greenPanel, "GreenPanel");
    hidden(redPanel, "RedPanel");
    hidden(buyPanel, "BuyPanel");
    hidden(sellPanel, "SellPanel");
    hidden(buyRateLabel, "BuyRateLabel");
    hidden(sellRateLabel, "SellRateLabel");
    hidden(buyVTitleLabel, "BuyVTitleLabel");
    hidden(sellVTitleLabel, "SellVTitleLabel");
    hidden(buyTitleLabel, "BuyTitleLabel");
    hidden(sellTitleLabel, "SellTitleLabel");
    hidden(buyVLabel, "BuyVLabel");
    hidden(sellVLabel, "SellVLabel");
    hidden(buyLabel, "BuyLabel");
    hidden(sellLabel, "SellLabel");
}

BestFiveTrade NewestTradeOf(const std::string& symbol)
{
    BestFiveTrade trade;
    if (symbol.empty())
        return trade;
    double price = 0, value4 = 0;
    int volume = 0, total = 0;
    if (!SubscriptionHub::Instance().GetOrCreateStock(symbol).GetMatch(price, volume, total, value4, trade.time, trade.bid, trade.ask))
        trade = {};
    return trade;
}

void BestFiveBook::Clear()
{
    bids.clear();
    asks.clear();
    bidTotal = askTotal = largestVolume = 0;
    symbol.clear();
    tradeTime.clear();
    volumesKnown = true;
    old = false;
}

BestFiveBook BestFiveBook::Against(const BestFiveTrade& trade) const
{
    if (trade.time.empty() || (trade.bid <= 0 && trade.ask <= 0))
        return *this;
    if (!Empty()) {
        const long long at = SecondsOf(trade.time), copied = SecondsOf(tradeTime);
        // Older levels give way even where their best ones happen to be the trade's: the depth
        // behind them is as old, and a page would flip between the two as the trades move.
        const bool behind = at >= 0 && copied >= 0 && at - copied > kBehindSeconds;
        if (!behind)
            return *this;
    }
    BestFiveBook shown;
    shown.symbol = symbol;
    shown.tradeTime = trade.time;
    shown.volumesKnown = false;
    if (trade.bid > 0)
        shown.bids.emplace_back(static_cast<float>(trade.bid), 0.0f);
    if (trade.ask > 0)
        shown.asks.emplace_back(static_cast<float>(trade.ask), 0.0f);
    shown.Recount();
    return shown;
}

BestFiveBook BestFiveBook::Shown() const
{
    if (symbol.empty())
        return *this;
    BestFiveBook shown = Against(NewestTradeOf(symbol));
    // The book's own levels are as old as its stream. A trade that overtook the book is newer than
    // that stream, and its best levels are live while the quote stream that brings the trades runs;
    // a trade a reply brought while the quotes are away (a poll's snapshot) is no book of the
    // market's moment either.
    if (streamlook::IsOld(StreamSource::Book(symbol)) && (shown.volumesKnown || streamlook::IsOld(StreamSource::Quote(symbol))))
        shown.old = true;
    return shown;
}

bool BestFiveBook::Refresh(const std::string& of, bool keepWhileEmpty)
{
    symbol = of;
    const SubscribedFivePrice* book = TukStockStompClient::FindSubscription(of);
    if (!book || (keepWhileEmpty && book->IsEmpty()))
        return false;
    book->GetDepthBuy(bids);
    book->GetDepthSell(asks);
    tradeTime = book->tradeTime;
    volumesKnown = true;
    Recount();
    return true;
}

void BestFiveBook::Recount()
{
    const auto total = [](const Levels& levels) {
        int64_t sum = 0;
        for (const auto& level : levels)
            sum += Rounded(level.second);
        return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
    };
    bidTotal = total(bids);
    askTotal = total(asks);
    largestVolume = 0;
    for (const auto& level : bids) {
        if (level.second > static_cast<float>(largestVolume))
            largestVolume = static_cast<int32_t>(std::trunc(std::min(level.second, kLargestVolume)));
    }
    for (const auto& level : asks) {
        if (level.second > static_cast<float>(largestVolume))
            largestVolume = Rounded(level.second);
    }
}

std::string BestFiveBook::GroupedVolume(int32_t volume)
{
    std::string text;
    FormatThousands(volume, text);
    return text;
}

std::string BestFiveBook::VolumeInLots(int32_t shares)
{
    // Three decimals on every level and total, so that a column reads in one form ("0.180" over
    // "0.239", never "0.18").
    return StringPrintf("%.3f", static_cast<double>(shares) / 1000.0);
}

void DrawBestFiveLadder(ChartPainter& painter, const BestFiveStamps& c, const BestFiveBook& held, const BestFiveLook& look)
{
    if (!c.panel)
        return;
    const BestFiveBook book = held.Shown();
    if (book.Empty() || book.old) {
        if (look.shareKnown)
            ShareBar(painter, c, look.sellPercent);
        if (c.noDataLabel) {
            const std::string away = GetString(streamlook::kQuotesAwayText);
            painter.Stamp(*c.noDataLabel, c.noDataLabel->GetLeft(), c.noDataLabel->GetTop(), book.old ? &away : nullptr, nullptr);
        }
        return;
    }
    if (look.shareKnown)
        ShareBar(painter, c, look.sellPercent);
    Titles(painter, c);
    if (!c.buyVLabel || !c.sellVLabel || !c.buyLabel || !c.sellLabel || !look.volumeText)
        return;
    const int barStep = c.buyVLabel->GetHeight();
    Levels(painter, book.bids, book.largestVolume, look, c.buyPanel, true, barStep, *c.buyVLabel, *c.buyLabel);
    Levels(painter, book.asks, book.largestVolume, look, c.sellPanel, false, barStep, *c.sellVLabel, *c.sellLabel);

    // The totals one row under the deeper side's levels: a side without levels (a stock at its
    // limit) never puts them over the other side's first rows.
    const int n = static_cast<int>(std::max(book.bids.size(), book.asks.size()));
    const int h = c.sellVLabel->GetHeight();
    const float lineY = static_cast<float>(c.sellVLabel->GetTop() + n * h);
    painter.SetColor(kSeparatorGrey);
    painter.Line(static_cast<float>(c.panel->GetLeft()), lineY, static_cast<float>(c.panel->GetLeft() + c.panel->GetWidth()), lineY, 1);
    // The totals of levels whose volumes are not known are not known either.
    const std::string unknown = "- -";
    const std::string askShown = book.volumesKnown ? look.volumeText(book.askTotal) : unknown;
    const std::string bidShown = book.volumesKnown ? look.volumeText(book.bidTotal) : unknown;
    painter.Stamp(*c.sellVLabel, c.sellVLabel->GetLeft(), c.sellVLabel->GetTop() + n * h, &askShown, nullptr);
    painter.Stamp(*c.buyVLabel, c.buyVLabel->GetLeft(), c.buyVLabel->GetTop() + n * h, &bidShown, nullptr);
}

// The market overview's weight-stock strip: the ETF 0050 constituents with their live change,
// sorted every second and whenever a change moved a stock out of its place before it is drawn, the
// rising from the top of the left half and the falling from the top of the right half; a change of
// 10 % fills the bar span.
#include "screens/market/MarketUI.h"

#include "data/GameCenter.h"
#include "data/StockPreset.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/market/MarketHostedScreens.h"
#include "shell/NumberFormat.h"
#include "shell/PresetDB.h"
#include "shell/QuoteReference.h"
#include "stream/SubscriptionHub.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/MarketColours.h"
#include "ui/QuoteHours.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const ColorF kRise { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kFall { 0.192f, 0.663f, 0.192f, 1.0f };
const char kNoQuote[] = "- -";

// The k-th quoted row in the order a half walks them (from the start or from the end), or null.
const MarketWeightRow* QuotedRow(const std::vector<MarketWeightRow>& rows, bool fromEnd, int k)
{
    const std::size_t count = rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        const MarketWeightRow& row = rows[fromEnd ? count - 1 - i : i];
        if (!row.noQuote && k-- == 0)
            return &row;
    }
    return nullptr;
}

// The strip's order: the largest change first, equal changes in the holdings' order, so that a
// strip kept open through hours of equal changes (the reset and the pre-open, all at 0) lists what a
// strip opened afresh lists, whatever order an earlier hour gave them.
bool WeightRanksBefore(const MarketWeightRow& a, const MarketWeightRow& b)
{
    if (a.changePercent != b.changePercent)
        return a.changePercent > b.changePercent;
    return a.holdingsOrder < b.holdingsOrder;
}

} // namespace

void MarketUI::RebuildWeightRows()
{
    m_weightRows.clear();
    m_weightSortedQuoted = false;
    if (GameCenter* hub = CurrentHub()) {
        for (const std::string& symbol : hub->etf0050Holdings.Get()) {
            const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
            if (!stock || (stock->IsListed != 1 && stock->IsListed != 2))
                continue;
            MarketWeightRow& row = m_weightRows.emplace_back();
            row.symbol = symbol;
            row.stockName = stock->Name;
            row.holdingsOrder = static_cast<int>(m_weightRows.size()) - 1;
        }
    }
    // A constituent listed again keeps its quote stream and the quote its record holds.
    std::vector<std::string> listed;
    for (const MarketWeightRow& row : m_weightRows)
        listed.push_back(row.symbol);
    KeepOnlyListed(m_heldWeightSymbols, std::move(listed), [this](const std::string& symbol) { Subscriptions().ReleaseSymbol(symbol); });
}

void MarketUI::RefreshWeightRow(MarketWeightRow& row)
{
    SubscriptionHub& hub = SubscriptionHub::Instance();
    CS_AutoLock guard(hub.Lock());
    DravelStock& stock = hub.GetOrCreateStock(row.symbol);
    if (stock.IsEmpty())
        return;
    row.noQuote = false;
    double bull = 0, bear = 0, reference = 0;
    stock.GetBullBearRefPx(bull, bear, reference);
    row.quoted = reference > 0;
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string time;
    stock.GetMatch(price, volume, total, value4, time, bid, ask);
    if (price <= 0)
        price = reference;
    const double change = price - reference;
    // No reference: no change to show, as the quote header shows it.
    row.changePercent = reference > 0 ? static_cast<float>(static_cast<float>(change) / reference * 100) : 0.0f;
    row.changeText = reference > 0 ? SignedPercentText(static_cast<double>(row.changePercent), 2) : std::string(kNoChangeText);
    if (stock.SessionState() != 1)
        return;
    switch (QuoteHoursNow()) {
    case QuoteHours::Continuous:
        if (!stock.todayMatch || stock.preOpenMatch || stock.closingCallMatch) {
            row.changePercent = 0;
            row.changeText = kNoQuote;
            row.noQuote = true;
        }
        break;
    case QuoteHours::Reset:
    case QuoteHours::PreOpen:
        row.changePercent = 0;
        row.changeText = kNoQuote;
        break;
    case QuoteHours::ClosingCall:
        // The closing auction shows the trial match as it is.
        break;
    case QuoteHours::Closed:
        // The last session's change stands, from the close to the next trading day's reset and all
        // day on a day without a session.
        if (price <= 0) {
            row.changePercent = 0;
            row.changeText = "0.00%";
            row.noQuote = true;
        }
        break;
    }
}

void MarketUI::SortWeightRows()
{
    std::sort(m_weightRows.begin(), m_weightRows.end(), WeightRanksBefore);
}

void MarketUI::DrawWeightPanel(VC_Control& panel)
{
    if (IsOutsideMainFrameContent(*this, panel) || m_weightRows.empty() || !m_stockNameTemplate || !m_weightScoreTemplate)
        return;
    // Changes that came since the last sort are placed before they are shown.
    if (!std::is_sorted(m_weightRows.begin(), m_weightRows.end(), WeightRanksBefore))
        SortWeightRows();
    const int nameHeight = m_stockNameTemplate->GetHeight();
    if (nameHeight <= 0)
        return;
    if (m_sortedListsShown == SortedListsShown::No && m_weightSortedQuoted && m_futuresSortedQuoted)
        m_sortedListsShown = SortedListsShown::Drawn;
    // The bars start where the score template's column starts in the layout.
    const int origin = m_weightScoreTemplate->GetLeft() - panel.GetLeft();
    const int slots = panel.GetHeight() / nameHeight;
    const int pitch = m_weightScoreTemplate->GetHeight();
    const float barHeight = 0.75f * static_cast<float>(pitch);
    const int span = panel.GetWidth() / 2 - (m_stockNameTemplate->GetWidth() * 3) / 2;
    ChartPainter& painter = *m_painter;
    ColorF pen = kRise;
    for (int half = 0; half < 2; ++half) {
        const int shift = half == 0 ? 0 : panel.GetWidth() / 2;
        for (int k = 0; k < slots; ++k) {
            const MarketWeightRow* quoted = QuotedRow(m_weightRows, half == 1, k);
            if (!quoted)
                break;
            const MarketWeightRow& row = *quoted;
            const int centre = static_cast<int>((static_cast<float>(k) + 0.5f) * static_cast<float>(pitch));
            const float length = std::fabs(row.changePercent) * static_cast<float>(span) / 10;
            // Colours follow the sign the text shows: a change that shows as 0.00% is not coloured.
            const int sign = ShownSign(static_cast<double>(row.changePercent), 2);
            if (sign > 0)
                pen = kRise;
            else if (sign < 0)
                pen = kFall;
            painter.SetColor(pen);
            painter.FillRect(static_cast<float>(panel.GetLeft() + shift + origin),
                static_cast<float>(panel.GetTop() + static_cast<int>(static_cast<float>(centre) - barHeight * 0.5f)),
                static_cast<float>(static_cast<int>(length)), static_cast<float>(static_cast<int>(barHeight)));
            const int top = panel.GetTop() + centre - nameHeight / 2;
            painter.Stamp(*m_stockNameTemplate, m_stockNameTemplate->GetLeft() + shift, top, &row.stockName, nullptr);
            // A stock whose quote stream is away keeps its change, in the grey of an old quote.
            const ColorF textColour
                = Looks().Colour(StreamSource::Quote(row.symbol), sign > 0 ? kRise : sign < 0 ? kFall : ColorF(1, 1, 1, 1));
            painter.Stamp(*m_weightScoreTemplate, m_weightScoreTemplate->GetLeft() + shift + origin,
                m_weightScoreTemplate->GetTop() + centre - nameHeight / 2, &row.changeText, &textColour);
        }
    }
}

void MarketUI::OnWeightPanelDown(VC_Control& panel, int x, int y)
{
    const int pitch = m_weightScoreTemplate ? m_weightScoreTemplate->GetHeight() : 0;
    const int nameHeight = m_stockNameTemplate ? m_stockNameTemplate->GetHeight() : 0;
    if (pitch <= 0 || nameHeight <= 0)
        return;
    const int slots = panel.GetHeight() / nameHeight;
    const bool fromEnd = x >= panel.GetWidth() / 2;
    // The rows as they were last drawn.
    if (!std::is_sorted(m_weightRows.begin(), m_weightRows.end(), WeightRanksBefore))
        SortWeightRows();
    for (int k = 0; k < slots; ++k) {
        const MarketWeightRow* row = QuotedRow(m_weightRows, fromEnd, k);
        if (!row)
            return;
        const int top = k * pitch;
        if (!(top < y && y < top + pitch))
            continue;
        if (auto* frame = GetMainFrameHost())
            frame->OpenStock(row->symbol, {}, {}, {});
        return;
    }
}

void MarketUI::OnTop50Clicked()
{
    std::vector<std::string> symbols;
    for (const MarketWeightRow& row : m_weightRows) {
        if (!row.noQuote)
            symbols.push_back(row.symbol);
    }
    if (!m_topStockScreen) {
        m_topStockScreen = CreateTopStockScreen();
        if (!m_topStockScreen || !m_topStockScreen->Open(false)) {
            m_topStockScreen = nullptr;
            return;
        }
    }
    HandStocksTo(*m_topStockScreen, symbols);
    m_topStockScreen->DoModal(true);
}

// The quote browser's texts of the stock shown: the header, the five-level ladder with its totals
// and the tick list.
#include "screens/browse/ViewBrowseUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/browse/QuoteHeader.h"
#include "shell/StringPreset.h"
#include "ui/TickListCells.h"

namespace {

constexpr int kNoDataText = 88;
// The list takes a tick only when its time text holds the date and the time of day.
constexpr std::size_t kTickTimeLength = 11;

} // namespace

void ViewBrowseUI::BuildHeader()
{
    if (mainViewer)
        ShowQuoteHeader(BuildQuoteHeader(stock, Looks().Old(StreamSource::Quote(currentSymbol))), *mainViewer, limitPanel);
}

void ViewBrowseUI::PlaceLimitPanel()
{
    if (mainViewer && limitPanel)
        PlaceQuoteHeaderMarker(*mainViewer, *limitPanel);
}

void ViewBrowseUI::UpdateFiveLevels()
{
    if (!m_book.Refresh(currentSymbol, false))
        return;
    const auto copy = [](const BestFiveBook::Levels& depth, std::vector<PriceLevel>& levels) {
        levels.clear();
        for (const auto& [price, volume] : depth)
            levels.push_back({ price, volume });
    };
    copy(m_book.bids, bidLevels);
    copy(m_book.asks, askLevels);
    bidVolumeTotal = m_book.bidTotal;
    askVolumeTotal = m_book.askTotal;
    levelVolumeMax = m_book.largestVolume;
    if (noDataLabel2)
        noDataLabel2->SetCaption(GetString(kNoDataText));
}

void ViewBrowseUI::BuildTickList()
{
    if (!detailListBox)
        return;
    const TickCellRules rules { .reference = stock.referencePrice, .limitUp = stock.limitUpPrice, .limitDown = stock.limitDownPrice,
        .volumesInShares = stock.isEmerging, .minTimeLength = kTickTimeLength };
    FillTickList(*detailListBox, currentSymbol, rules, m_tickCells);
    GetScrollCtrl().Attach(&detailListBox->GetVScrollBar(), false);
}

// The ETF page's lists: the cards of functions 0, 2 and 3 in their grids, and the stock list of
// function 1.
#include "screens/marketlists/EtfPageframeUI.h"

#include "data/GameCenter.h"
#include "data/IndustryRecords.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/marketlists/CardGrid.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>

namespace {

// The codes of a stock list, in its order; records gone meanwhile are skipped.
std::vector<std::string> CodesOf(LockedRecordList<GameCenter::Stock>& list)
{
    std::vector<std::string> codes;
    for (int i = 0; i < list.Count(); ++i) {
        if (RefPtr<GameCenter::Stock> record = list.At(static_cast<std::size_t>(i)))
            codes.push_back(record->symbol);
    }
    return codes;
}

} // namespace

VC_Control* EtfPageframeUI::CardPanel() const
{
    return m_functionIndex == 2 ? m_creditListPanel : m_brokerListPanel;
}

int EtfPageframeUI::CardScroll() const
{
    return m_cardScrollBar ? m_cardScrollBar->GetPosition() : 0;
}

void EtfPageframeUI::FitCardScroll(bool toTop)
{
    if (!m_cardScrollBar || !m_brokerListPanel)
        return;
    const CardGrid grid = CardGrid::Of(m_cardTemplate, m_brokerListPanel, 0);
    m_cardScrollBar->SetMin(0);
    m_cardScrollBar->SetMax(grid.ScrollRange(static_cast<int>(m_cards.size()), m_brokerListPanel->GetHeight()));
    m_cardScrollBar->SetPageSize(std::max(grid.height, 1));
    m_cardScrollBar->SetPosition(toTop ? 0 : std::clamp(m_cardScrollBar->GetPosition(), 0, m_cardScrollBar->GetMax()));
}

const std::string& EtfPageframeUI::OpenedEtf() const
{
    // A stock opened on the page afterwards (the main frame's search, a constituent listed) changes
    // the analysis tabs, not whose holdings and changes stand beside the cards.
    if (m_functionIndex != 1) {
        for (const EtfCard& card : m_cards) {
            if (card.selected)
                return card.code;
        }
    }
    return currentSymbol;
}

void EtfPageframeUI::OpenCard(std::size_t index)
{
    for (EtfCard& card : m_cards)
        card.selected = false;
    m_cards[index].selected = true;
    ClearEtfLists();
    OpenSymbol(m_cards[index].code, {});
    ClearCardDetail();
}

void EtfPageframeUI::ClearCardDetail()
{
    // The pie, its legend, the constituents and the changes beside the cards are the opened ETF's:
    // until its own replies come, and for good when they are refused, none of the ETF before's
    // show under the new card. The strategy cards' constituents stand in the stock list, which the
    // new ETF's holdings replace.
    if (m_functionIndex != 0 && m_functionIndex != 3)
        return;
    m_slices.clear();
    m_constituents.clear();
    if (m_compositionScrollBar)
        m_compositionScrollBar->SetPosition(0);
    FitCompositionScroll();
    ShowControl(m_noIndustryLabel, false);
    if (m_changeListBox)
        m_changeListBox->SetItems({});
    ShowControl(m_noChangeLabel, false);
}

void EtfPageframeUI::FillFunctionView()
{
    ShowControl(m_noDataLabel, false);
    GameCenter* hub = Hub();
    if (!hub)
        return;
    ViewStockUI* list = GetStockList();
    if (m_functionIndex == 0 || m_functionIndex == 3) {
        m_cards.clear();
        m_pressedCard = -1;
        for (int i = 0; i < hub->etfStockList.Count(); ++i) {
            RefPtr<GameCenter::EtfStock> etf = hub->etfStockList.At(static_cast<std::size_t>(i));
            if (etf && (m_functionIndex == 0 ? etf->is_hot : etf->is_captain_choose))
                m_cards.push_back({ etf->etf_name, etf->etf_id, false });
        }
        std::printf("etf: %zu cards in function %d\n", m_cards.size(), m_functionIndex);
        std::fflush(stdout);
        if (m_cards.empty()) {
            ShowControl(m_noDataLabel, true);
            return;
        }
        OpenCard(0);
        FitCardScroll(true);
        OnElementButton(m_elementButtons[static_cast<std::size_t>(std::clamp(m_elementIndex, 0, 1))]);
        m_equityCountdown = kSoon;
        m_holdingsCountdown = kSoon;
        return;
    }
    if (m_functionIndex == 1) {
        if (list) {
            // The rows give back their quote keys from the list's own subscription set.
            list->ClearRows();
            list->SetCurrentSymbol({});
            list->SetStockList(CodesOf(hub->strategyList10030));
        }
        return;
    }
    m_cards.clear();
    m_pressedCard = -1;
    for (const std::string& code : CodesOf(hub->strategyList10031)) {
        if (const auto* preset = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code)))
            m_cards.push_back({ preset->Name, code, false });
    }
    std::printf("etf: %zu cards in function %d\n", m_cards.size(), m_functionIndex);
    std::fflush(stdout);
    if (m_cards.empty()) {
        if (list) {
            list->ClearRows();
            list->SetStockList({});
        }
        ShowControl(m_noDataLabel, true);
        return;
    }
    OpenCard(0);
    FitCardScroll(true);
    m_holdingsCountdown = kSoon;
}

int EtfPageframeUI::HitCard(const VC_Control* panel, int x, int y) const
{
    return CardGrid::Of(m_cardTemplate, panel, CardScroll()).Hit(static_cast<int>(m_cards.size()), x, y);
}

void EtfPageframeUI::OnCardPressed(VC_Control* panel, int x, int y)
{
    const int hit = HitCard(panel, x, y);
    if (hit >= 0)
        m_pressedCard = hit;
}

void EtfPageframeUI::OnCardReleased(VC_Control* panel, int x, int y)
{
    const int hit = HitCard(panel, x, y);
    if (hit < 0 || hit != m_pressedCard)
        return;
    OpenCard(static_cast<std::size_t>(hit));
    if (m_functionIndex != 1)
        m_holdingsCountdown = kSoon;
    if (m_functionIndex == 0 || m_functionIndex == 3)
        m_equityCountdown = kSoon;
}

void EtfPageframeUI::DrawCards(VC_Control* panel)
{
    if (!m_cardTemplate || !panel)
        return;
    const CardGrid grid = CardGrid::Of(m_cardTemplate, panel, CardScroll());
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        const int index = static_cast<int>(i);
        const int top = grid.top + grid.OffsetY(index);
        if (top + grid.height <= 0 || top >= panel->GetHeight())
            continue;
        const std::string caption = m_cards[i].code + "\n" + m_cards[i].name;
        m_cardTemplate->SetDown(m_cards[i].selected);
        m_painter->Stamp(*m_cardTemplate, panel->GetLeft() + grid.left + grid.OffsetX(index),
            panel->GetTop() + top, &caption, nullptr);
    }
    m_cardTemplate->SetDown(false);
}

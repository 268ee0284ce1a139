#pragma once
// The popup of the market overview that lists, for the exchange or the OTC market, the stocks that
// push its index up and those that pull it down, with price, change and the index points each
// adds. The lists come from the index stream's two contribution destinations (texts 3021 and
// 3022), parsed whenever their content changes; two tabs choose the market, four sort buttons
// order the two lists (by change percentage or points, each toggling its direction), and a tap on
// a row opens the stock. Main thread only.
#include "screens/overview/ContributionRow.h"
#include "ui/CustomUI.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class UI_ScrollCtrl;
class VC_Button;
class VC_Scrollbar;

class ContributionUI : public CustomUI {
public:
    // The two markets, in the order of their tabs.
    static constexpr int kMarkets = 2;

    ContributionUI();
    ~ContributionUI() override;

    std::string GetClassName() const override { return "ContributionUI"; }
    UI* CreateInstance() const override { return new ContributionUI(); }
    std::string GetLayoutFileName() const override { return "ui/contributionui.xml"; }

    // The lists of the market whose subscription id this is, from its destination's content; an id
    // of neither market changes nothing.
    void ParseContribution(const std::string& id);
    // Sorts the lists of the market whose tab is down by the indicators that are down.
    void SortContributionRows();
    // Handlers (the button clicked).
    void SelectMarket(VC_Control* button);
    void OnUpListSortClick(VC_Control* button);
    void OnDownListSortClick(VC_Control* button);
    void OnCancelClick();
    // Paint handler of "LongPanel" and "ShortPanel".
    void DrawContributionRows(VC_Control& panel);

    // -1 while no tab is down.
    int SelectedMarket() const;
    const std::vector<ContributionRow>& UpRows(int market) const { return m_upRows[static_cast<std::size_t>(market)]; }
    const std::vector<ContributionRow>& DownRows(int market) const { return m_downRows[static_cast<std::size_t>(market)]; }
    const std::string& SubscriptionId(int market) const { return m_ids[static_cast<std::size_t>(market)]; }
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    // The list a panel shows and its scroll bar; null list when no tab is down.
    struct PanelList {
        const std::vector<ContributionRow>* rows { nullptr };
        VC_Scrollbar* bar { nullptr };
    };
    PanelList ListOf(const VC_Control& panel) const;
    void DrawContributionRow(const ContributionRow& row, int dx, int dy, bool downList);
    // The row under a point of the panel (panel coordinates), or null; a point on the border of two
    // rows is in neither.
    const ContributionRow* RowAt(const VC_Control& panel, int y) const;
    void OnListDown(VC_Control& panel, int x, int y);
    void OnListMove(VC_Control& panel, int x, int y);
    void OnListUp(VC_Control& panel, int x, int y);
    UI_ScrollCtrl& ScrollOf(const VC_Control& panel);
    int RowHeight() const;
    void ClearIds();
    void SetScrollRanges(int market);

    VC_Control* m_longPanel { nullptr };
    VC_Control* m_shortPanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Control* m_nameLabel { nullptr };
    VC_Control* m_closeLabel { nullptr };
    VC_Control* m_spreadLabel { nullptr };
    VC_Control* m_pointLabel { nullptr };
    std::array<VC_Button*, kMarkets> m_marketTabs {};
    std::array<VC_Button*, 4> m_sortButtons {};
    std::array<VC_Button*, 4> m_upIndicators {};
    std::array<VC_Button*, 4> m_downIndicators {};
    VC_Scrollbar* m_scrollBar0 { nullptr };
    VC_Scrollbar* m_scrollBar1 { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_longScroll;
    std::unique_ptr<UI_ScrollCtrl> m_shortScroll;
    std::array<std::string, kMarkets> m_ids;
    std::array<std::string, kMarkets> m_destinations;
    std::array<std::vector<ContributionRow>, kMarkets> m_upRows;
    std::array<std::vector<ContributionRow>, kMarkets> m_downRows;
    // The symbol of the row pressed, compared on release.
    std::string m_pressedSymbol;
    ChartPainter* m_painter;
};

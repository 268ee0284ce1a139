#pragma once
// The ETF page of the main menu: a stock page frame with four functions chosen by "FuncButton0" to
// "FuncButton3" (each button's hint is its title). 0 and 3: a grid of the hot or the picked ETF
// cards, and beside it the chosen ETF's composition (a pie of its industries, their legend and its
// constituents, sortable by value, weight or change, a row opening the stock in a window of its
// own) or the constituents that changed between its two holdings snapshots. 1: the stocks of a
// strategy list in the frame's stock list and, for the opened stock, the ETFs holding it. 2: the
// cards of the ETFs of another strategy list, the chosen ETF's constituents in the stock list.
//
// Requests go out from three countdowns armed for the next frame (the holdings and the snapshots of
// the selected card's ETF, the fund holders of the current symbol); a function switch drops them. Replies are used only
// while the page is shown, and the holdings only when they belong to the opened ETF. Main thread.
#include "screens/dialogs/Manual2UI.h"
#include "screens/marketlists/EtfCard.h"
#include "screens/marketlists/EtfComposition.h"
#include "screens/stock/ViewPageframeUI.h"

#include <array>
#include <set>
#include <string>
#include <vector>

class ChartPainter;
class VC_Label;
class VC_Scrollbar;

class EtfPageframeUI : public ViewPageframeUI {
public:
    static constexpr int kFunctionCount = 4;
    static constexpr float kSoon = 0.01f;

    EtfPageframeUI();
    ~EtfPageframeUI() override;

    std::string GetClassName() const override { return "EtfPageframeUI"; }
    UI* CreateInstance() const override { return new EtfPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/etfpageframeui.xml"; }

    void FitToMainFrame() override;
    // The page's own tab strip: its two tabs, the first at its layout place, each next one left of it.
    void BuildTabs(int productMode) override;
    void ReloadGroups() override { }
    void Refresh() override { }
    void OpenManual() override;

    void OnFunctionButton(VC_Control* control);
    void OnElementButton(VC_Control* control);
    void FillFunctionView();
    void BuildComposition();
    void SortConstituents();
    void BuildChangeList();
    void FillFundList();

    // Card grids, coordinates relative to the panel.
    void OnCardPressed(VC_Control* panel, int x, int y);
    void OnCardReleased(VC_Control* panel, int x, int y);
    void DrawCards(VC_Control* panel);
    int HitCard(const VC_Control* panel, int x, int y) const;
    // The composition panel, coordinates relative to "EtfPanel".
    void DrawComposition();
    void OnCompositionPressed(int x, int y);
    void OnChangeRowPressed();

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }
    int GetFunction() const { return m_functionIndex; }
    int GetElement() const { return m_elementIndex; }
    float GetHoldingsCountdown() const { return m_holdingsCountdown; }
    float GetEquityCountdown() const { return m_equityCountdown; }
    float GetFundsCountdown() const { return m_fundsCountdown; }
    const std::vector<EtfCard>& GetCards() const { return m_cards; }
    const std::vector<IndustrySlice>& GetSlices() const { return m_slices; }
    const std::vector<ConstituentRow>& GetConstituents() const { return m_constituents; }
    const std::vector<ColorF>& GetPalette() const { return m_palette; }
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }
    // The ETF whose holdings and changes the page shows: the selected card's (the current symbol in
    // the function without cards).
    const std::string& OpenedEtf() const;
    // The top of the constituent header in the composition's content, as drawn and as hit.
    int ConstituentHeaderTop() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void PlaceTabButtons();
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void BindEtfControls();
    void ClearEtfLists();
    void OpenCard(std::size_t index);
    // The composition and the changes of the ETF before emptied for the card just opened.
    void ClearCardDetail();
    void FitCardScroll(bool toTop);
    void FitCompositionScroll();
    void PlaceTitleOver(const VC_Control* control);
    void ShowStockListOn(const VC_Control* panel);
    // A reply's error: 401 renews the token, and the reply's request is asked again once the new
    // token comes; others are shown. True for success.
    bool ReplyOk(int error, int replyEvent);
    // A request of the reply event given, unless the hub, without a token, could not send it: then
    // it waits for the token.
    void AskOrAwaitToken(int replyEvent, bool sent);
    // The new token asks again for what was refused or could not be sent without one.
    void AskAgainWithTheNewToken();
    // The shown function's list asked for again (the day turned).
    void AskFunctionListAgain();
    VC_Control* CardPanel() const;
    int CardScroll() const;
    int CompositionScroll() const;
    int RowHeight() const;
    void PaintCell(VC_Label& label, int left, int width, int top, const std::string& text, int hAlign,
        const ColorF* colour);
    void DrawIndustryCell(int cell, const Rect& rect);
    void DrawCompanyCell(int cell, const Rect& rect);
    void DrawChangeCell(int cell, const Rect& rect);
    void DrawFundCell(int cell, const Rect& rect);

    VC_Label* m_topLabel { nullptr };
    VC_Control* m_brokerListPanel { nullptr };
    VC_Control* m_creditListPanel { nullptr };
    VC_Button* m_cardTemplate { nullptr };
    std::array<VC_Button*, kFunctionCount> m_funcButtons {};
    VC_Scrollbar* m_cardScrollBar { nullptr };
    VC_Control* m_sellBuyLabel { nullptr };
    VC_Control* m_stockListPanel1 { nullptr };
    VC_Label* m_noDataLabel { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Control* m_etfPanel { nullptr };
    VC_Control* m_circleBasePanel { nullptr };
    VC_Control* m_circlePanel { nullptr };
    VC_Listbox* m_industryHeader { nullptr };
    VC_Listbox* m_companyHeader { nullptr };
    VC_Listbox* m_changeListBox { nullptr };
    VC_Listbox* m_fundsListBox { nullptr };
    VC_Label* m_etfLabel { nullptr };
    VC_Control* m_noIndustryLabel { nullptr };
    VC_Control* m_noCompanyLabel { nullptr };
    VC_Control* m_noChangeLabel { nullptr };
    VC_Button* m_arrowButton { nullptr };
    std::array<VC_Button*, 2> m_elementButtons {};
    VC_Scrollbar* m_compositionScrollBar { nullptr };

    std::vector<EtfCard> m_cards;
    int m_pressedCard { -1 };
    int m_functionIndex { 0 };
    int m_elementIndex { 0 };
    float m_holdingsCountdown { 0 };
    float m_equityCountdown { 0 };
    float m_fundsCountdown { 0 };
    // The reply events whose requests wait for a new market-data token.
    std::set<int> m_awaitingToken;
    std::vector<IndustrySlice> m_slices;
    std::vector<ConstituentRow> m_constituents;
    int m_sortColumn { 1 };
    bool m_sortAscending { false };
    std::vector<ColorF> m_palette;
    DialogHolder<Manual2UI> m_manualDialog { *this };
    ChartPainter* m_painter;
};

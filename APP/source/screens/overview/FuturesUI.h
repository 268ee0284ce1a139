#pragma once
// The futures quote list, a page of the main frame opened from the market overview: every stock
// future of the stock table with its last price, total volume, change and the spread values of its
// feed, sortable by five columns (each cycling descending, ascending, unsorted). A show loads the
// last match of all of them with one request; then each row takes its future's stream, one new
// subscription a frame, and updates re-sort the list at most twice a second. The back button and
// Escape return to the market page. Main thread only.
#include "data/AskRetry.h"
#include "screens/overview/FuturesQuoteRow.h"
#include "ui/CustomUI.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class ChartPainter;
class VC_Button;
class VC_Scrollbar;

class FuturesUI : public CustomUI {
public:
    static constexpr int kColumns = 5;

    FuturesUI();
    ~FuturesUI() override;

    std::string GetClassName() const override { return "FuturesUI"; }
    UI* CreateInstance() const override { return new FuturesUI(); }
    std::string GetLayoutFileName() const override { return "ui/futuresui.xml"; }
    void FitToMainFrame() override;

    // The body of the last-match request: the commodity code of every stock that has one, in table
    // order.
    static std::string BuildRequestBody();
    void DeleteRows();
    void CacheFutureMatches();
    void BuildRows();
    void OnSortButton(int column);
    void SortRows();
    void LayoutRows();
    // Paint handler of "ItemListPanel".
    void PaintList(VC_Control& panel);

    const std::vector<FuturesQuoteRow>& Rows() const { return m_rows; }
    int SortColumn() const { return m_sortColumn; }
    int SortDirection() const { return m_sortDirection; }
    float ResortTimer() const { return m_resortTimer; }
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void OnMatchReply(int error);
    void RequestMatches();
    void PaintRow(const FuturesQuoteRow& row, int dy);

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_itemListPanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Control* m_nameLabel { nullptr };
    VC_Control* m_priceLabel { nullptr };
    VC_Control* m_volumeLabel { nullptr };
    VC_Control* m_diffLabel { nullptr };
    VC_Control* m_diffRateLabel { nullptr };
    VC_Control* m_spreadLabel { nullptr };
    VC_Control* m_spreadRateLabel { nullptr };
    std::array<VC_Button*, kColumns> m_sortButtons {};
    std::array<VC_Button*, kColumns> m_arrowButtons {};
    VC_Scrollbar* m_scrollBar { nullptr };
    bool m_scrollToTop { false };
    float m_resortTimer { 0 };
    // The quotes were refused for want of a token, or could not be asked without one: the new
    // token asks again.
    bool m_matchAwaitsToken { false };
    // The matches refused before the rows stand: asked again when this runs out (at the pace of
    // every refusal), or with the new token after a 401.
    float m_matchCountdown { 0 };
    AskRetry m_matchRetry;
    // Reply of a load: the future's code (the symbol's first three letters) to its record text.
    std::map<std::string, std::string> m_futureMatchCache;
    std::vector<FuturesQuoteRow> m_rows;
    int m_sortColumn { 2 };
    // 0 unsorted, 1 descending, 2 ascending.
    int m_sortDirection { 0 };
    ChartPainter* m_painter;
};

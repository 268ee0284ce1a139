#pragma once
// The quote-panel tab of the stock page frame: the K-line tab (AnalyseKUI, all of it) with the open
// stock's quote panels beside the chart: the five-level order book and the tick list, one of them
// in front by the two view buttons, and the large-trade flow chart, four lanes of per-minute bars
// from the page frame's flow rows under their captions. Its detail button asks the page frame for
// the stock's K-line detail page in the tab's period.
//
// The book comes from the stock's best-five stream, taken through the screen's own subscription set
// (the previous stock's goes when the frame opens another); the tick list from the subscription
// hub's trades. The tab draws only from its own copies.
//
// The emerging board's tab (AnalyseUnlistedKlineUI) is this tab with the book and the tick list
// only, both always shown: volumes in lots of a thousand shares, prices at or beyond a limit
// marked, five cells a trade (no big-trade mark). Main thread only.
#include "screens/charts/DetailRow.h"
#include "screens/charts/DetailRowCells.h"
#include "screens/klinetab/AnalyseKUI.h"
#include "ui/BestFiveLadder.h"
#include "ui/TickListSource.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class HtmlDocument;
class VC_Listbox;
struct Rect;

class AnalyseKlineUI : public AnalyseKUI {
public:
    explicit AnalyseKlineUI(StockPageHost& frame);
    ~AnalyseKlineUI() override;

    std::string GetClassName() const override { return "AnalyseKlineUI"; }
    UI* CreateInstance() const override { return new AnalyseKlineUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyseklineui.xml"; }

    void OnRealtimeItems() override;

    // Button 1 brings the tick list to the front, any other the book.
    void SelectView(VC_Control* button);
    void RefreshFivePrice();
    void RefreshFlowRows();
    void ComputeFlowScales();
    void BuildFlowCaptions();
    void DrawFivePricePanel(VC_Control* panel);
    void DrawFlowChart(VC_Control* panel);
    void DrawTickCell(VC_Control* list, int item, const Rect& rect);
    void OnTickListScrollTop();
    void OnTickListScrollBottom();
    void OnDetailButtonClick(VC_Control* button);

    VC_Button* ViewButton(int i) const { return viewButtons[static_cast<std::size_t>(i)]; }
    VC_Listbox* TickList() const { return detailListBox; }
    bool IsEmerging() const { return emerging; }
    int TickColumns() const { return emerging ? 5 : 6; }

    std::string fivePriceKey;
    BestFiveBook book;
    std::vector<DetailRow> flowRows;
    DetailRowCells flowScales {};
    std::array<std::unique_ptr<HtmlDocument>, 6> captionDocs;

protected:
    AnalyseKlineUI(StockPageHost& frame, bool emergingBoard);

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

    // The second value of series 1 of row `index` (the lane under the first).
    int32_t SecondValue(std::size_t index) const;

    VC_Control* seperatePanel1 { nullptr };
    VC_Control* bigPanel { nullptr };
    VC_Listbox* detailListBox { nullptr };
    VC_HTMLViewer* largeNameLabel { nullptr };
    VC_Control* fivePricePanel { nullptr };
    BestFiveStamps bookStamps;
    std::array<VC_Button*, 2> viewButtons {};
    VC_Button* detailButton { nullptr };
    const bool emerging { false };

private:
    TickListSource m_tickCells;
    std::vector<ColorVertex> m_segments;
};

#pragma once
// The popup of the market overview that ranks the index-weight stocks it is given by their change
// today: the left list from the strongest rise down, the right list the same ranking from the
// strongest fall up, each row with its name, change, percent change and a bar of the percent
// change (a full bar at 10 %). The quotes come live from the stock stream, one subscription a row
// held while the popup shows; the ranking is sorted again at most once a frame after updates.
// Main thread only.
#include "screens/overview/TopStockRow.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class ChartPainter;
class VC_Scrollbar;

class TopStockUI : public CustomUI {
public:
    TopStockUI();
    ~TopStockUI() override;

    std::string GetClassName() const override { return "TopStockUI"; }
    UI* CreateInstance() const override { return new TopStockUI(); }
    std::string GetLayoutFileName() const override { return "ui/topstockui.xml"; }

    // New rows for the codes the stock table knows, in their order, none subscribed yet.
    void SetStocks(const std::vector<std::string>& codes);
    // Ranks and places the rows and sets both scroll ranges.
    void Layout();
    // Paint handler of "LongPanel" and "ShortPanel".
    void DrawRows(VC_Control& panel);
    void OnCancelClick();

    const std::vector<TopStockRow>& Rows() const { return m_rows; }
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void ClearRows();
    void RefreshRow(TopStockRow& row);
    // Ranks and lays the rows out again when a quote changed them since the last time.
    void LayoutIfChanged();
    void DropSubscriptionIds();

    VC_Control* m_longPanel { nullptr };
    VC_Control* m_shortPanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Control* m_nameLabel { nullptr };
    VC_Control* m_rateLabel { nullptr };
    VC_Control* m_numLabel { nullptr };
    VC_Scrollbar* m_scrollBar0 { nullptr };
    VC_Scrollbar* m_scrollBar1 { nullptr };
    std::vector<TopStockRow> m_rows;
    bool m_dirty { false };
    // The first ranking with every row quoted is reported once per list of stocks.
    bool m_rankingLogged { false };
    ChartPainter* m_painter;
};

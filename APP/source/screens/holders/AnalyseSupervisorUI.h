#pragma once
// The directors' and supervisors' tab of the stock page frame. Left: the company's total shares, a
// pie of four holder groups that make up the total (drawn through the disc picture of a hidden
// panel, a textured fan a group) and the list of five groups with a bar each. Right: sixteen company
// rows (title and value) in a scrolled panel, the last three listing related stocks as links;
// pressing a link opens that stock in the main frame.
//
// It asks the data hub for the holdings and the basic data only while the hub holds none for the
// frame's stock, and builds from the first record of each. The rows are laid out once per build into
// documents of their own and painted through four hidden templates moved to each visible row.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "Plinth/html/HtmlDocument.h"
#include "data/AskRetry.h"
#include "screens/holders/SupervisorSlices.h"
#include "ui/CustomUI.h"

#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class StockPageHost;
struct Rect;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

// One company row: its place in the scrolled content, its title and its value laid out as a document.
struct SupervisorContentRow {
    int top { 0 };
    int height { 0 };
    int documentHeight { 0 };
    std::string title;
    std::unique_ptr<HtmlDocument> document { std::make_unique<HtmlDocument>() };
};

class AnalyseSupervisorUI : public CustomUI {
public:
    static constexpr int kRowCount = 16;
    // The index of the first of the last three rows, which hold links.
    static constexpr int kFirstLinkRow = 13;

    explicit AnalyseSupervisorUI(StockPageHost& frame);
    ~AnalyseSupervisorUI() override;

    std::string GetClassName() const override { return "AnalyseSupervisorUI"; }
    UI* CreateInstance() const override { return new AnalyseSupervisorUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysesupervisorui.xml"; }
    void RefreshTitle() override { }

    void RebuildHoldings();
    void RebuildCompanyRows();
    void ClearSlices() { slices.clear(); }
    void ClearRows() { rows.clear(); }
    // The link row under the absolute point, or -1.
    int HitTestRow(int x, int y) const;
    // The code of the link under the point (relative to the row panel) in a link row; empty for none.
    std::string LinkAt(int x, int y) const;

    // Drawing and the pointer.
    void DrawPie(VC_Control* panel);
    void DrawDistribCell(int item, const Rect& rect);
    void DrawRows(VC_Control* panel);
    void OnRowsMouseDown(int x, int y);

    void SetPainter(ChartPainter* painter) { m_painter = painter; }
    ChartPainter& Painter() const;
    int ScrollPosition() const;

    StockPageHost* pageFrame;
    bool requestPending { false };
    float requestCountdown { 0 };
    // A list refused: the tab asks again when the countdown runs out (at the pace of every
    // refusal), or with the new token after a 401.
    AskRetry askRetry;
    bool basicDataMissing { false };
    bool holdingsMissing { false };
    std::vector<SupervisorSlice> slices;
    std::vector<SupervisorContentRow> rows;

    VC_Control* piePanel { nullptr };
    VC_Control* colorPanel { nullptr };
    VC_Listbox* distribListBox { nullptr };
    VC_Label* sharesTitleLabel { nullptr };
    VC_Label* sharesLabel { nullptr };
    VC_Control* dataListPanel { nullptr };
    VC_Control* linePanel { nullptr };
    VC_Label* titleLabel { nullptr };
    VC_Label* contentLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
    VC_HTMLViewer* contentViewer { nullptr };
    VC_Scrollbar* scrollBar { nullptr };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void Request();
    void ResetToWaiting();
    void ShowTotal(bool shown, const std::string& text);
    // The value laid out into the row's document at the viewer's width; its height.
    int LayOutValue(HtmlDocument& document, const std::string& value);

    VC_Control* bgPanel { nullptr };
    VC_Control* leftBasePanel { nullptr };
    VC_Control* rightBasePanel { nullptr };
    ChartPainter* m_painter { nullptr };
};

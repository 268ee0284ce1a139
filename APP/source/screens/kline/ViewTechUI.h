#pragma once
// The technical-chart screen: the K-line detail screen's twin (the same periods, request chain,
// series, price chart, crosshair and wheel zoom) whose lower area stacks one to five indicator
// sub-panels that the user composes: each row has a switch button with a drop-down list of kinds,
// an arrow and a delete button, and an add button appends a row. The check boxes and the rows form
// the indicator set of the period class (day, week, month, minutes), kept in the user profile and
// restored at every period switch; every change is written back at once and the profile file is
// saved soon after. A hidden page of the main frame; ViewIndependentTechUI is the detached window.
// Main thread only.
#include "screens/kline/ViewDetailUI.h"

#include <array>
#include <deque>
#include <memory>

class HtmlDocument;
class VC_Listbox;

class ViewTechUI : public ViewDetailUI {
public:
    static constexpr int kRows = 5;
    static constexpr int kKindCount = 15;

    ViewTechUI();
    ~ViewTechUI() override;

    std::string GetClassName() const override { return "ViewTechUI"; }
    UI* CreateInstance() const override { return new ViewTechUI(); }
    std::string GetLayoutFileName() const override { return "ui/viewtechui.xml"; }

    // As the detail screen; a shown screen switches to the stock at once.
    void OpenStock(const std::string& symbol, int period) override;
    void FitToMainFrame() override;
    void SelectPeriod(VC_Control* control) override;
    void OnCheckBoxClick(VC_Control* box) override;
    void OnChartPointerMove(VC_Control* control, int x, int y) override;
    void BuildCaptions(int barIndex) override;

    // Writes the current set into the profile under the period's key.
    void SaveIndicatorSet();
    void AddIndicatorPanel(VC_Control* control);
    void OnDeletePanelClicked(VC_Control* button);
    void OnSwitchClicked(VC_Control* button);
    void OnSwitchListPressed();
    // The translucent volume bars in the frame (top below the panel's top, height) of the price chart.
    void DrawVolumeChart(VC_Control* panel, int top, float height);
    using ViewDetailUI::DrawVolumeChart;
    // The paint handler of the lower area: every sub-panel under its caption.
    void PaintSubCharts(VC_Control* panel);

    VC_Button* SwitchButton(int row) const { return m_switchButtons[static_cast<std::size_t>(row)]; }
    VC_Button* ArrowButton(int row) const { return m_arrowButtons[static_cast<std::size_t>(row)]; }
    VC_Button* DeleteButton(int row) const { return m_deleteButtons[static_cast<std::size_t>(row)]; }
    VC_Button* AddButton() const { return m_addButton; }
    VC_Listbox* SwitchList() const { return m_switchList; }
    HtmlDocument* IndicatorDoc(int kind) const { return indicatorDocs[static_cast<std::size_t>(kind)].get(); }
    // True while a changed set waits for the profile file to be written.
    bool ProfileSavePending() const { return m_profileSave > 0; }

    // Members named as the screen's design names them.
    std::array<std::unique_ptr<HtmlDocument>, kKindCount> indicatorDocs;
    std::deque<int> panelTypes { 8, 5, 6, 7, 12 };
    std::deque<int> offeredPanelTypes;
    int switchRow { 0 };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    int PriceViewerTop() const override;
    bool HoversPriceProfile(const VC_Control* control) const override;
    int DateStampTop(const VC_Control& chart) const override;
    void PaintUnderCandles(VC_Control& chart) override;
    // The chart's share of the free height in tenths, by the number of sub-panels.
    virtual int ChartShareTenths(int panels) const;

    // Steps of a show shared with the detached window: relayout, the captions emptied, the period.
    void ShowPage();
    void RefreshRows();
    // The display name of every kind, by kind.
    std::vector<std::string> KindNames() const;
    void ReleaseSwitches();
    void CloseSwitchList();
    void WriteProfileSoon();

    VC_Control* m_separator { nullptr };
    VC_Control* m_dotPanel { nullptr };
    VC_Listbox* m_switchList { nullptr };
    VC_Listbox* m_nameList { nullptr };
    VC_Button* m_addButton { nullptr };
    std::array<VC_Button*, kRows> m_switchButtons {};
    std::array<VC_Button*, kRows> m_arrowButtons {};
    std::array<VC_Button*, kRows> m_deleteButtons {};
    // The volume overlay's bodies, kept from frame to frame.
    std::vector<ColorVertex> m_overlayVolume;
    // Seconds until the profile file is written after a change of the set; 0 when none waits.
    float m_profileSave { 0 };
};

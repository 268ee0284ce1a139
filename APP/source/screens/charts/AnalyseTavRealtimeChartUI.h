#pragma once
// The Tav product's intraday (minute) chart tab of the stock page frame: the listed intraday chart
// (AnalyseRealtimeChartUI: the price line and its fill, volume, book, tick list, the category and
// money-flow panels, the cross-hair and the information line) with the product's own overlays and
// signals:
//   - the lines chosen in the overlay picker (FunnelPickUI) and kept in the user profile: the CDP
//     levels, the 5- and 30-minute EMA lines and the day's EMA23 from the product's service, the
//     5-, 10- and 20-minute averages and the previous day's 5-, 10- and 20-day averages;
//   - the previous day's and today's open, high and low, chosen under the two day buttons;
//   - the stock's strategy signals of the day from the page frame's strategy chain: a list of rows
//     beside the tick list, a picture on the chart per signal and a strip of toggle buttons that
//     show or hide the pictures.
// The EMA lines come from the product's service with its own token (a refused token asks for a new
// one); replies are used only while their list names the shown stock. Main thread only.
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/charts/TavStrategyMark.h"
#include "screens/induction/TriggerRecord.h"
#include "screens/induction/TriggerRows.h"

#include <array>
#include <string>
#include <vector>

class FunnelPickUI;
class VC_Scrollbar;

using TavMinutePoint = MinutePoint;

class AnalyseTavRealtimeChartUI : public AnalyseRealtimeChartUI {
public:
    explicit AnalyseTavRealtimeChartUI(StockPageHost& host);
    ~AnalyseTavRealtimeChartUI() override;

    std::string GetClassName() const override { return "AnalyseTavRealtimeChartUI"; }
    UI* CreateInstance() const override { return new AnalyseTavRealtimeChartUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysetavrealtimechartui.xml"; }

    // The overlay switches as the profile and the day buttons set them.
    struct OverlaySwitches {
        std::array<bool, 5> cdp {};    // AH, NH, CDP, NL, AL
        std::array<bool, 3> ema {};    // 5-minute, 30-minute, EMA23
        std::array<bool, 6> ma {};     // minute 5, 10, 20, then day 5, 10, 20
        std::array<bool, 3> lastDay {}; // open, high, low
        std::array<bool, 3> today {};   // open, high, low
    };
    const OverlaySwitches& Switches() const { return switches; }

    void LoadOverlaySwitches();
    // The switches read again, the range and the information line (or cross-hair) after them.
    void ReloadOverlaySwitches();
    void SaveDayLineSwitches();
    void ApplyDayLineButtons(VC_Control* button);
    void SelectListTab(VC_Control* button);
    void LayoutItemList();
    void LayoutTriggerMarks();
    void OpenPicker();
    void ToggleMarks(int x);
    void OnTavCdpButton();
    void OnDayOnCheckBox(bool today);

    // The day candles held for the stock: the daily references, and the EMA23 asked for.
    void ComputeCdpLevels() override;
    void ComputeDailyReferences();
    void FillEma5Points();
    void FillEma30Points();
    void BuildSignalList();

    void DrawPriceChart(VC_Control* panel) override;
    void DrawSignalRows(VC_Control* panel);
    void DrawMarkButtons(VC_Control* panel);

    const std::vector<TriggerRecord>& SignalRows() const { return signalRows; }
    const std::vector<TavStrategyMark>& StrategyMarks() const { return strategyMarks; }
    FunnelPickUI* Picker() const { return picker; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnChildClosed(UI* child, int result) override;
    void ArrangeLowerPanels(VC_Control* sender) override;
    void ArrangePanels() override;
    void WidenValueRange(float& highest, float& lowest) const override;
    void ClearDayLevels() override;
    // The day's signals are those of the quote's day: a reply that came before the quote named it
    // is read again.
    void QuoteDayChanged() override { BuildSignalList(); }
    void AppendInfoLevels(const MinutePoint& point, std::vector<std::string>& lines) const override;

    // The levels drawn across the chart in their order: switched on and above 0 (the chart also
    // needs them inside its range).
    struct LevelLine {
        bool on;
        double value;
        ColorF colour;
    };
    static constexpr std::size_t kLevelLines = 15;
    std::array<LevelLine, kLevelLines> LevelLines() const;
    void ResetTavData();
    // Today's open, high and low from the page frame's quote.
    std::array<double, 3> TodayLevels() const;
    void FillEmaPoints(std::size_t list, std::vector<EmaPoint>& points);
    void DrawStrategyMarks(VC_Control& panel, const ChartBox& box);

    struct TavControls {
        VC_Control* triggerListPanel { nullptr };
        std::array<VC_Button*, 4> bullButtons {};
        std::array<VC_Button*, 4> bearButtons {};
        VC_Control* midiumPanel { nullptr };
        VC_Control* breakfirstPanel { nullptr };
        VC_Control* jokerPanel { nullptr };
        VC_Button* settingButton { nullptr };
        std::array<VC_Button*, 2> dayButtons {};
        std::array<VC_CheckBox*, 3> lastBoxes {};
        std::array<VC_CheckBox*, 3> todayBoxes {};
        std::array<VC_CheckBox*, 3> lastOnBoxes {};
        std::array<VC_CheckBox*, 3> todayOnBoxes {};
        std::array<VC_Button*, 2> menuButtons {};
        VC_Control* itemListPanel { nullptr };
        VC_Control* boardPanel { nullptr };
        // The templates a signal row is stamped from.
        TriggerRowTemplates row;
        VC_Label* noneLabel { nullptr };
        VC_Scrollbar* scrollBar { nullptr };
    };
    TavControls t;
    OverlaySwitches switches;

    // The previous day's open, high and low, today's, and the day averages and EMA23.
    std::array<double, 3> lastDayLevels {};
    std::array<float, 3> dayAverages {};
    float ema23 { 0 };
    // The previous day whose EMA23 is held or asked for.
    std::string ema23Day;

    float ema23Countdown { 0 };
    bool ema23Requested { false };
    // The lines that were due before the product's token came, or that a refused token turned
    // back, asked for when it comes.
    std::vector<float*> linesAwaitingToken;
    void AwaitToken(float& countdown);

    std::vector<TriggerRecord> signalRows;
    std::vector<TavStrategyMark> strategyMarks;
    FunnelPickUI* picker { nullptr };

private:
    // Reused by the paint handler every time.
    std::vector<PointF> m_maLine;
};

/*
 * Runs the lecturer's strategy page around one index, strategy, which picks the title list, the
 * cells drawn, the sort keys and the row filter. A strategy button goes through OnFuncButton,
 * which resets the sort and rebuilds the rows; quotes then pass each row through Passes, and a
 * changed result sets off a delayed SortRows from Update. The signal strategy takes another path:
 * todayPoll asks the hub for today's signals, OnEvent handles the answer, and BuildTodayRows joins
 * the signal history to the bond records. Both builders end in SelectTypeTab, so the strategy,
 * typeTab and currentTabIndex must be set before they run.
 */
#include "screens/convertible/ConvertibleBondZPStgUI.h"

#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/convertible/LecturerBondSort.h"
#include "screens/convertible/TitleColumnShares.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

constexpr int kPriceFormat = 9;
constexpr int kWholeFormat = 16;
constexpr int kPercentFormat = 70;
constexpr int kNoSpreadText = 8186;
constexpr float kNextFrame = 0.001f;
constexpr float kResortDelay = 1.0f;
constexpr float kTodayAfterReset = 0.1f;
// A signal's key starts with this many characters of time, and the bond's code takes up the rest.
constexpr std::size_t kSignalTimeLength = 12;
// The analysis tab the history view opens: the bond chart.
constexpr int kHistoryTab = 12;
constexpr int kLowScore = 30;
const ColorF kPeriodBand { 0.88f, 0.23f, 0.23f, 0.2f };
const ColorF kUnmatchedVeil { 205 / 255.0f, 205 / 255.0f, 205 / 255.0f, 128 / 255.0f };
const ColorF kYellow { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
const char* const kTodayCode = "A101";

// What a content cell of columns 2 to 9 shows.
enum class Cell {
    None,
    StockChange,
    StockPrice,
    NameAndCode,
    BondPrice,
    BondAsk,
    Parity,
    Premium,
    Zp10045,
    Zp10040,
    Zp10040Marked, // yellow below 30
    Zp10047MarkedBy10040, // yellow while value 10040 is below 30
    ConversionPrice,
    Spread,
    SharesPer1000,
    Zp10041,
    Zp10048,
    Zp10068,
};

constexpr int kContentColumns = 8;
using CellRow = std::array<Cell, kContentColumns>;
// One row per strategy, where entry c describes column c + 2, since columns 0 and 1 are drawn
// alike for every strategy. It must stay in step with kKeys, which counts from column 0: for
// strategy 1, column 6 is entry 4 here (Premium) and entry 6 there (PremiumSortKey). If one table
// changes alone, a click on a title sorts by something other than the column shows.
constexpr std::array<CellRow, ConvertibleBondZPStgUI::kStrategyCount> kCells { {
    { Cell::StockChange, Cell::StockPrice, Cell::NameAndCode, Cell::BondPrice, Cell::Parity, Cell::Zp10040, Cell::Spread,
        Cell::Zp10041 },
    { Cell::NameAndCode, Cell::StockPrice, Cell::BondPrice, Cell::BondAsk, Cell::Premium, Cell::ConversionPrice,
        Cell::SharesPer1000, Cell::Zp10040Marked },
    { Cell::StockChange, Cell::StockPrice, Cell::NameAndCode, Cell::BondPrice, Cell::Parity, Cell::Zp10040Marked,
        Cell::None, Cell::None },
    { Cell::StockChange, Cell::StockPrice, Cell::NameAndCode, Cell::BondPrice, Cell::Parity, Cell::Zp10040Marked,
        Cell::Spread, Cell::None },
    { Cell::NameAndCode, Cell::StockPrice, Cell::BondPrice, Cell::BondAsk, Cell::Premium, Cell::ConversionPrice,
        Cell::SharesPer1000, Cell::Zp10040Marked },
    { Cell::StockChange, Cell::StockPrice, Cell::NameAndCode, Cell::BondPrice, Cell::Parity, Cell::Zp10040Marked,
        Cell::Spread, Cell::None },
    { Cell::StockChange, Cell::StockPrice, Cell::NameAndCode, Cell::BondPrice, Cell::Zp10045,
        Cell::Zp10047MarkedBy10040, Cell::Zp10048, Cell::Zp10068 },
} };

using Key = LecturerSortKey;
constexpr int kSortColumns = 10;
using KeyRow = std::array<Key, kSortColumns>;
// Indexed by strategy and then by the title column itself, with no offset. Key::None fills the
// columns whose cell is Cell::None. Strategy 5 alone uses CodeDescendingFirst for its code column.
constexpr std::array<KeyRow, ConvertibleBondZPStgUI::kStrategyCount> kKeys { {
    { Key::Marks, Key::StockId, Key::StockChange, Key::StockPrice, Key::Code, Key::BondPrice, Key::Parity, Key::Zp10040,
        Key::Spread, Key::Zp10041 },
    { Key::Marks, Key::StockId, Key::Code, Key::StockPrice, Key::BondPrice, Key::BondAsk, Key::PremiumSortKey,
        Key::ConversionPrice, Key::SharesPer100, Key::Zp10040 },
    { Key::Marks, Key::StockId, Key::StockChange, Key::StockPrice, Key::Code, Key::BondPrice, Key::Parity, Key::Zp10040,
        Key::None, Key::None },
    { Key::Marks, Key::StockId, Key::StockChange, Key::StockPrice, Key::Code, Key::BondPrice, Key::Parity, Key::Zp10040,
        Key::Spread, Key::None },
    { Key::Marks, Key::StockId, Key::Code, Key::StockPrice, Key::BondPrice, Key::BondAsk, Key::PremiumSortKey,
        Key::ConversionPrice, Key::SharesPer100, Key::Zp10040 },
    { Key::Marks, Key::StockId, Key::StockChange, Key::StockPrice, Key::CodeDescendingFirst, Key::BondPrice, Key::Parity,
        Key::Zp10040, Key::Spread, Key::None },
    { Key::Marks, Key::StockId, Key::StockChange, Key::StockPrice, Key::Code, Key::BondPrice, Key::Zp10045, Key::Zp10047,
        Key::Zp10048, Key::Zp10068 },
} };

// The default sort of each strategy: column and state.
constexpr std::array<std::pair<int, int>, ConvertibleBondZPStgUI::kStrategyCount> kDefaultSort { {
    { 2, 0 }, { 6, 1 }, { -1, 0 }, { 7, 0 }, { 9, 0 }, { 7, 0 }, { 9, 0 } } };

std::string Price(double value)
{
    return GetString(kPriceFormat, value);
}

// Takes a fraction, so 0.025 is formatted as 2.5. Values that are already percentages go straight
// to GetString with kPercentFormat instead, or they would come out a hundred times too large.
std::string Percent(double fraction)
{
    return GetString(kPercentFormat, fraction * 100);
}

} // namespace

ConvertibleBondZPStgUI::ConvertibleBondZPStgUI() = default;

ConvertibleBondZPStgUI::~ConvertibleBondZPStgUI() = default;

// Binds the seven button and title list pairs by numbered name, FuncButton0 with TitleListBox0 and
// so on, so the number in the layout is the strategy index. The names and pointers are gathered on
// the way and checked together at the end.
void ConvertibleBondZPStgUI::OnCreate(UICreateContext& context)
{
    LecturerBondPage::OnCreate(context);
    historyButton = BindControlAs<VC_Button>(*this, "HistoryButton");
    OnControlClick(historyButton, [this](VC_Control*) { OnHistoryButtonClicked(); });
    std::vector<std::pair<std::string, const VC_Control*>> required { { "HistoryButton", historyButton } };
    for (int n = 0; n < kStrategyCount; ++n) {
        const std::string button = "FuncButton" + std::to_string(n);
        const std::string titles = "TitleListBox" + std::to_string(n);
        funcButtons[static_cast<std::size_t>(n)] = BindControlAs<VC_Button>(*this, button);
        InstallHandlers(funcButtons[static_cast<std::size_t>(n)], [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* c, int, int, int) { OnFuncButton(c); };
        });
        // A reference to the array slot, so the binding below stores the pointer in titleListBoxes
        // itself.
        VC_Listbox*& list = titleListBoxes[static_cast<std::size_t>(n)];
        list = BindControlAs<VC_Listbox>(*this, titles);
        // The title lists are never seen on the page: they only supply column widths and captions,
        // which LayoutTitleLabels copies to the shared title labels. The shares are applied here
        // so that the widths are ready before the first layout.
        ShowControl(list, false);
        ApplyColumnShares(list);
        required.emplace_back(button, funcButtons[static_cast<std::size_t>(n)]);
        required.emplace_back(titles, list);
    }
    RefuseWithoutControls(required);
}

void ConvertibleBondZPStgUI::OnShow(bool shown)
{
    // Hiding calls the ViewPageframeUI handler directly and puts the page back on its first type
    // tab, so the next showing starts from the bond list.
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        typeTab = 0;
        return;
    }
    if (!ShowLecturerPage())
        return;
    overallDelay = kNextFrame;
    // The signal strategy is entered again through its button, because that path restarts the poll
    // and lists the signals already in the hub. The other strategies keep their rows and sort, and
    // only the type tab is applied again.
    if (strategy == kSignalStrategy)
        OnFuncButton(funcButtons[kSignalStrategy]);
    else
        SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
    // The buyback list is what strategy 5 filters by. It is requested only while the hub's list is
    // empty, so later showings don't ask for it again.
    if (GameCenter* hub = Hub(); hub && hub->treasurySharesList.Count() == 0)
        hub->RequestTreasuryShares(true, {});
}

void ConvertibleBondZPStgUI::FitToMainFrame()
{
    // The base layout runs first, and then the titles are placed again from the column widths of
    // the current strategy.
    ConvertibleBondUI::FitToMainFrame();
    LayoutTitleLabels();
}

void ConvertibleBondZPStgUI::Update(float seconds)
{
    LecturerBondPage::Update(seconds);
    // Today's list, on showing and every 20 s of the session.
    const GameCenter* main = MainHub();
    // A missing main hub counts as a day without trading.
    if (todayPoll.Tick(seconds, main && main->TradesToday())) {
        // A false return means the request could not go out for want of a token. The flag is then
        // kept until EventLecturerTokenReady starts the poll again.
        if (GameCenter* hub = Hub())
            todayAwaitsToken = !hub->RequestLecturerToday(kTodayCode, GetClassName(), true);
    }
    // Counts down to the re-sort that OnRowQuoted asks for, and runs it once when the delay is
    // used up.
    if (secondaryDelay > 0) {
        secondaryDelay -= seconds;
        if (secondaryDelay <= 0)
            SortRows();
    }
}

void ConvertibleBondZPStgUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // The signals are asked for again shortly after the daily reset, and only while the signal
    // strategy is the one on show.
    if (message.id == EventDailyReset && strategy == kSignalStrategy)
        todayPoll.Start(kTodayAfterReset);
    if (message.id == EventLecturerTodayReady) {
        if (error == 0) {
            todayRetry.Answered();
            // The answer may arrive after the user has moved to another strategy. Building the
            // signal rows then would replace that strategy's list, so the data just stays in the
            // hub for the next visit.
            if (strategy == kSignalStrategy)
                BuildTodayRows();
        } else if (error == 401) {
            // A 401 asks for new authorisation rather than counting as a refusal: no error is
            // shown and no retry pause starts. The request itself is repeated when the token event
            // arrives.
            todayAwaitsToken = true;
            if (GameCenter* hub = Hub())
                hub->RequestLecturerLogicAuth(GetClassName());
        } else {
            // Today's signals are asked again at the pace (outside the session no round would);
            // the first refusal of a run is told, not each one after it.
            if (todayRetry.Fresh())
                ShowErrorCode(error);
            const float pause = todayRetry.Refused();
            if (strategy == kSignalStrategy)
                todayPoll.StartWithin(pause);
        }
    }
    // The flag makes sure that a token fetched for another purpose doesn't trigger a request here.
    // It is cleared first, so one token restarts the poll once.
    if (message.id == EventLecturerTokenReady && error == 0 && todayAwaitsToken && strategy == kSignalStrategy) {
        todayAwaitsToken = false;
        todayPoll.Start(kNextFrame);
    }
    LecturerBondPage::OnEvent(message, handled);
}

void ConvertibleBondZPStgUI::BuildRowsFromQuotes()
{
    // Acts as a fresh press of the current strategy's button, so the sort returns to the
    // strategy's default. RebuildRowsFromDocument, by contrast, rebuilds the rows and leaves the
    // chosen sort column and state alone.
    OnFuncButton(funcButtons[static_cast<std::size_t>(strategy)]);
}

void ConvertibleBondZPStgUI::RebuildRowsFromDocument()
{
    if (strategy == kSignalStrategy)
        BuildTodayRows();
    else
        BuildRows();
}

// Switches to the strategy of the given button, or reloads it if it is already current. A button
// that is not one of the seven, or a null one, leaves the strategy and its rows unchanged.
void ConvertibleBondZPStgUI::OnFuncButton(VC_Control* button)
{
    int pressed = -1;
    for (int n = 0; n < kStrategyCount; ++n) {
        VC_Button* candidate = funcButtons[static_cast<std::size_t>(n)];
        if (!candidate)
            continue;
        candidate->SetDown(false);
        if (candidate == button)
            pressed = n;
    }
    if (pressed < 0)
        return;
    funcButtons[static_cast<std::size_t>(pressed)]->SetDown(true);
    // This still tests the old strategy, so it must come before the assignment below. Leaving the
    // signal strategy, or pressing its button again, returns from the stock tab to the list.
    if (strategy == kSignalStrategy)
        typeTab = 0;
    strategy = pressed;
    sortColumn = -1;
    sortState = 0;
    // Polling belongs to the signal strategy alone: it stops for every switch and is started again
    // only in the branch below.
    todayPoll.Stop();
    for (VC_Button* type : typeButtons)
        ShowControl(type, true);
    ShowControl(historyButton, false);
    if (strategy == kSignalStrategy) {
        ShowControl(historyButton, true);
        ClearRows();
        todayPoll.Start(kNextFrame);
        // Set before BuildTodayRows, because that call ends in SelectTypeTab, which opens the
        // analysis tab found under currentTabIndex when the stock tab is selected.
        currentTabIndex = kHistoryTab;
        // Lists the signals the hub already holds, so the page needn't wait for the request that
        // the poll sends on a later Update.
        BuildTodayRows();
        LayoutTitleLabels();
        if (ViewStockUI* list = GetStockList())
            list->SetCurrentSymbol({});
        return;
    }
    // Must come before BuildRows, so that the rows are built with the new sort in place. Strategy
    // 1, for example, gets column 6 with state 1, which kKeys turns into PremiumSortKey.
    std::tie(sortColumn, sortState) = kDefaultSort[static_cast<std::size_t>(strategy)];
    BuildRows();
    LayoutTitleLabels();
}

void ConvertibleBondZPStgUI::OnHistoryButtonClicked()
{
    BuildTodayRows();
}

int ConvertibleBondZPStgUI::ColumnCount() const
{
    const VC_Listbox* titles = titleListBoxes[static_cast<std::size_t>(strategy)];
    // The limit keeps every column index within the title labels, even if the layout defines more
    // columns. Without a title list the strategy has no columns, so nothing is drawn or hit.
    return titles ? std::min(titles->ColumnCount(), static_cast<int>(kColumnCount)) : 0;
}

// Lays the shared title labels side by side using the current strategy's widths. Widths of 60, 80
// and 70 put the labels at 0, 60 and 140. It must run after each change of strategy, because
// DrawStrategyRow and HitTestColumn take their column positions from these labels.
void ConvertibleBondZPStgUI::LayoutTitleLabels()
{
    VC_Listbox* titles = titleListBoxes[static_cast<std::size_t>(strategy)];
    if (!titles || titles->GetHeaders().empty())
        return;
    int x = 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        VC_Label* label = titleLabels[static_cast<std::size_t>(i)];
        const int width = titles->GetColumnWidth(i);
        if (label) {
            std::string caption = titles->GetHeaders()[static_cast<std::size_t>(i)];
            // Captions may contain line breaks in the title list, but the labels show them on one
            // line.
            caption.erase(std::remove(caption.begin(), caption.end(), '\n'), caption.end());
            label->SetLeft(x);
            label->SetWidth(width);
            label->SetCaption(caption);
        }
        // The width is added even when a label is missing, so the columns after it keep their
        // places.
        x += width;
    }
}

bool ConvertibleBondZPStgUI::Passes(int strategyIndex, const CBRow& row) const
{
    switch (strategyIndex) {
    case 0:
        // Both parity limits are included, so 70 and 110 pass. The spread is a fraction, so 0.03
        // stands for 3 %, and exactly 3 % fails.
        return row.bondAsk < 130 && row.stockChangePercent > 0 && row.zpInt10040 > 20 && row.parity >= 70.0f
            && row.parity <= 110.0f && row.spread < 0.03f;
    case 1:
        // The premium key is a fraction too: it must lie below -0.8 %, so -0.010 passes and -0.005
        // does not. The price test drops bonds whose price is still zero.
        return row.bondPrice > 0 && row.premiumSortKey < -0.008f && row.zpInt10040 > 20;
    case 3:
        return row.zpFlag10066 && row.zpFlag10067;
    case 4:
        return row.parity >= 120.0f && row.parity <= 140.0f && !row.futureDestination.empty();
    case 5: {
        GameCenter* hub = Hub();
        // Without a hub no row passes.
        return hub && hub->treasurySharesList.FindByKey(row.stockId);
    }
    case 6:
        // The three values must rise strictly: 1, 2, 3 passes, while 2, 2, 3 does not.
        return row.zpFloat10070 < row.zpFloat10069 && row.zpFloat10069 < row.zpFloat10068;
    default:
        // Strategy 2 has no quote filter. Returning the present flag means OnRowQuoted sees no
        // change, so the choice made by BuildTodayRows stands.
        return row.shown;
    }
}

void ConvertibleBondZPStgUI::OnRowQuoted(CBRow& row)
{
    const bool listed = Passes(strategy, row);
    if (listed != row.shown) {
        row.shown = listed;
        // Each change starts the full second again, so a burst of quotes leads to one re-sort
        // after it settles: changes at 0 s and 0.6 s give a sort at about 1.6 s.
        secondaryDelay = kResortDelay;
    }
}

void ConvertibleBondZPStgUI::BuildRows()
{
    BuildLecturerRows();
    ShowControl(noDataLabel, rows.empty());
    if (scrollBar)
        scrollBar->SetPosition(0);
    SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
    std::printf("lecturer strategy %d: %zu rows\n", strategy,
        static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row->shown; })));
    std::fflush(stdout);
}

// Rebuilds the signal list from the hub's history without sending a request, so it can run on a
// button click as well as on new data. Signals with no matching bond record are left out.
// Unmatched signals stay in rows with shown off, so the row count can exceed what is listed.
void ConvertibleBondZPStgUI::BuildTodayRows()
{
    ClearRows();
    GameCenter* hub = Hub();
    if (!hub)
        return;
    std::tm now {};
    GetTaiwanLocalTime(now);
    const bool all = historyButton && historyButton->IsDown();
    for (int i = 0; i < hub->signalHistoryList.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> signal = hub->signalHistoryList.At(static_cast<std::size_t>(i));
        // A text too short to hold a code after its time names no bond.
        if (!signal || signal->key.size() <= kSignalTimeLength)
            continue;
        // Splits the key: of 17 characters, the first 12 are kept as the signal time and the last
        // 5 are looked up as the bond's code.
        RefPtr<GameCenter::ConvertibleBond_ZP> record = hub->lecturerBondList.FindByKey(signal->key.substr(kSignalTimeLength));
        if (!record)
            continue;
        std::unique_ptr<CBRow> row = MakeLecturerRow(*record, i, now, true);
        if (!row)
            continue;
        row->signalTime = signal->key.substr(0, kSignalTimeLength);
        row->signalMatched = signal->current_match ? 1 : 0;
        row->shown = all || signal->current_match;
        rows.push_back(std::move(row));
    }
    // Times are compared as text, later ones first. The code settles equal times, because
    // std::sort alone could leave such rows in a different order after each rebuild.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a->signalTime != b->signalTime ? a->signalTime > b->signalTime : a->code < b->code;
    });
    // Calls LayoutRows directly rather than SortRows, so the time order just made is the one laid
    // out.
    LayoutRows();
    ShowControl(noDataLabel, rows.empty());
    SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
    std::printf("lecturer signals: %zu rows, %zu listed\n", rows.size(),
        static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row->shown; })));
    std::fflush(stdout);
}

void ConvertibleBondZPStgUI::SortRows()
{
    // State 2 leaves the arrow as it is; states 0 and 1 set it down and up.
    if (sortState != 2 && arrowButton)
        arrowButton->SetDown(sortState == 0);
    Key key = Key::None;
    if (sortColumn >= 0 && sortColumn < kSortColumns)
        key = kKeys[static_cast<std::size_t>(strategy)][static_cast<std::size_t>(sortColumn)];
    SortLecturerRows(rows, key, sortState);
    LayoutRows();
}

int ConvertibleBondZPStgUI::HitTestColumn(int x, int y) const
{
    // A point on the bottom edge of the title panel still counts as a title. Sideways the edges
    // are left out, so a click exactly between two columns hits neither.
    if (!titlePanel || y > titlePanel->GetTop() + titlePanel->GetHeight())
        return -1;
    for (int i = 0; i < ColumnCount(); ++i) {
        const VC_Label* title = titleLabels[static_cast<std::size_t>(i)];
        if (title && x > title->GetLeft() && x < title->GetLeft() + title->GetWidth())
            return i;
    }
    return -1;
}

void ConvertibleBondZPStgUI::SelectTypeTab(VC_Control* button)
{
    // The stock analysis (the history view's, or the stock list of any other strategy) takes the
    // band of the strategy buttons for the stock's title line and its analysis tabs: the strategy is
    // chosen again on the strategy list.
    const bool stockTab = button && button == typeButtons[1];
    const bool history = strategy == kSignalStrategy && stockTab;
    for (VC_Button* function : funcButtons)
        ShowControl(function, !stockTab);
    ShowControl(historyButton, strategy == kSignalStrategy && !history);
    if (!history) {
        ConvertibleBondUI::SelectTypeTab(button);
        return;
    }
    for (VC_Button* type : typeButtons) {
        if (type)
            type->SetDown(type == button);
    }
    typeTab = 1;
    // The casts give the list one element type, which a loop over a braced list needs in order to
    // compile.
    for (VC_Control* control : { listPanel, itemListPanel, titlePanel, static_cast<VC_Control*>(scrollBar),
             static_cast<VC_Control*>(noDataLabel), searchButton, static_cast<VC_Control*>(searchEdit),
             static_cast<VC_Control*>(suggestionList) })
        ShowControl(control, false);
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The stock list follows the same history button as BuildTodayRows, so both views cover the
    // same choice of signals. It is loaded before it is placed and before the match and the
    // analysis tab are applied.
    list->LoadConvertibleBondZPRows(historyButton && historyButton->IsDown());
    PlaceStockList();
    ApplyMatchToRows();
    BuildTabs(ProductMode());
    SelectAnalysisTab(GetTabButton(currentTabIndex));
}

void ConvertibleBondZPStgUI::OnRowClicked(int x, int y)
{
    if (strategy != kSignalStrategy) {
        ConvertibleBondUI::OnRowClicked(x, y);
        return;
    }
    // A release that ends a drag of the list is not a click. The pressed row is forgotten, so the
    // stock does not open.
    if (EndListDrag(x, y)) {
        pressedRow = nullptr;
        return;
    }
    CBRow* row = RowAt(x, y);
    // Opens the stock only if the button was released on the row it was pressed on. The row's y is
    // a position in the whole list, so the scroll is taken off to get its place in the panel.
    if (row && row == pressedRow)
        OpenRowStock(row->stockId, row->y - GetScrollPosition(), x, y, row->code);
}

void ConvertibleBondZPStgUI::DrawRows()
{
    if (!itemListPanel)
        return;
    Canvas& canvas = itemListPanel->GetCanvas();
    canvas.SetClipRect(nullptr);
    PaintTitles(ColumnCount());
    // Rows are clipped to the area below the titles, or a half-scrolled row would paint over them.
    // The titles themselves are painted before this, with no clip.
    const Rect clip { 0, titlePanel ? titlePanel->GetHeight() : 0, itemListPanel->GetWidth(), itemListPanel->GetHeight() };
    canvas.SetClipRect(&clip);
    const int scroll = GetScrollPosition();
    for (const auto& row : rows) {
        if (!row->shown)
            continue;
        const int top = row->y - scroll;
        // A row counts as drawn if any part of it is in the panel: with height 40, a top of -39 is
        // drawn and -40 is not.
        row->drawn = top < itemListPanel->GetHeight() && top + row->height > 0;
        if (!row->drawn)
            continue;
        // The order sets the layers: the period band lies under the text, while the veil comes
        // after the text and so greys out an unmatched signal as a whole.
        if (row->periodActive)
            FillRowBand(*row, top, kPeriodBand);
        DrawStrategyRow(*row, top);
        if (strategy == kSignalStrategy && !row->signalMatched)
            FillRowBand(*row, top, kUnmatchedVeil);
        PaintMoved(linePanel, 0, top);
    }
    canvas.SetClipRect(nullptr);
}

// Paints one row by moving a few shared controls from cell to cell as stamps, so no row has
// controls of its own. The title labels give the horizontal positions and top gives the vertical
// one.
void ConvertibleBondZPStgUI::DrawStrategyRow(CBRow& row, int top)
{
    const auto title = [this](int column) { return titleLabels[static_cast<std::size_t>(column)]; };
    PaintStamp(starLabel, title(0), top, row.MarkStars());
    if (row.periodActive && stopButton && title(1)) {
        stopButton->SetLeft(title(1)->GetLeft());
        PaintMoved(stopButton, 0, top);
    }
    PaintText(nameLabel, title(1), top, row.stockName + "\n" + row.stockId);
    PaintStamp(industryLabel, title(1), top, row.stockClassification);
    const bool lowScore = row.zpInt10040 < kLowScore;
    // The limit keeps column - 2 inside a kCells row, whatever number of columns the title list
    // has.
    const int columns = std::min(ColumnCount(), kContentColumns + 2);
    for (int column = 2; column < columns; ++column) {
        std::string text;
        bool marked = false;
        switch (kCells[static_cast<std::size_t>(strategy)][static_cast<std::size_t>(column - 2)]) {
        case Cell::None: continue;
        case Cell::StockChange: text = row.stockChangeText; break;
        case Cell::StockPrice: text = QuotedPriceText(row.stockPrice); break;
        case Cell::NameAndCode: text = row.nameAndCode; break;
        case Cell::BondPrice: text = QuotedPriceText(row.bondPrice); break;
        case Cell::BondAsk: text = QuotedPriceText(row.bondAsk); break;
        case Cell::Parity: text = QuotedPriceText(row.parity); break;
        case Cell::Premium: text = row.premiumSortKey >= kNoCBValue ? std::string("-") : Percent(row.premiumSortKey); break;
        case Cell::Zp10045: text = Price(row.zpFloat10045); break;
        case Cell::Zp10040: text = GetString(kWholeFormat, row.zpInt10040); break;
        case Cell::Zp10040Marked:
            text = GetString(kWholeFormat, row.zpInt10040);
            marked = lowScore;
            break;
        case Cell::Zp10047MarkedBy10040:
            text = GetString(kWholeFormat, row.zpInt10047);
            marked = lowScore;
            break;
        case Cell::ConversionPrice: text = Price(row.conversionPrice); break;
        case Cell::Spread: text = row.spread >= kNoCBValue ? GetString(kNoSpreadText) : Percent(row.spread); break;
        // The factor is for display only. The column sorts on the unscaled value, which gives the
        // same order.
        case Cell::SharesPer1000: text = Price(row.sharesPer100 * 1000.0); break;
        case Cell::Zp10041: text = GetString(kPercentFormat, static_cast<double>(row.zpFloat10041)); break;
        case Cell::Zp10048: text = GetString(kWholeFormat, row.zpInt10048); break;
        case Cell::Zp10068: text = GetString(kPercentFormat, static_cast<double>(row.zpFloat10068)); break;
        }
        PaintText(contentLabel, title(column), top, text, marked ? kYellow : cellColour);
    }
}

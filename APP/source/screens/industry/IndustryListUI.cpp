/*
 * Shows six ranked sector lists, three figures on each of two sides, for today or for a longer
 * period. Update sends the timed requests to the data hub, OnEvent takes the replies, and
 * RebuildLists refills the lists from the hub's records. Today's lists come from a long ranking
 * and then a short one; the other periods come from summaries. m_period decides which source is
 * shown. Errors lead to a later repeat, or to a wait for a new token. The rows in m_rows keep the
 * order of the list boxes, so a pressed row can be looked up by its index.
 */
#include "screens/industry/IndustryListUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/IndustryRecords.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/industry/IndustryListCells.h"
#include "shell/Countdown.h"
#include "shell/NumberFormat.h"
#include "shell/ShellEvents.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr int kUnauthorised = 401;
// A delay that has all but run out, in seconds. It cannot be 0 for the short ranking, whose
// countdown is off at 0.
constexpr float kAtOnce = 0.001f;
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kGrey { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kBlack { 0.0f, 0.0f, 0.0f, 1.0f };

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

// Text of a figure with two decimals and the suffix; a value that is not finite is shown as 0.
std::string Signed(float value, const char* suffix)
{
    std::string text;
    FormatAmountWithUnit(static_cast<double>(std::isfinite(value) ? value : 0.0f), text, 2, true);
    return text + suffix;
}

// The three rows of a sector: by amount, by ratio and by change percentage.
void AddRows(const GameCenter::Industry& record, std::deque<IndustryListRow>& spread, std::deque<IndustryListRow>& ratio,
    std::deque<IndustryListRow>& dif)
{
    // The three rows of a sector share this change text and differ in the figure they are ranked
    // by.
    const std::string change = Signed(record.value152, "");
    spread.push_back({ record.name, record.amount, Signed(record.amount, ""), change });
    ratio.push_back({ record.name, record.value68, Signed(record.value68, "%"), change });
    dif.push_back({ record.name, record.value160, Signed(record.value160, "%"), change });
}

// The count is read again on each turn and a null record is passed over, so a list that shrinks
// meanwhile does no harm. The reference held here keeps the record alive during the call.
void ForEachRecord(LockedRecordList<GameCenter::Industry>& list, const std::function<void(const GameCenter::Industry&)>& take)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(list.Count()); ++i) {
        if (const RefPtr<GameCenter::Industry> record = list.At(i))
            take(*record);
    }
}

} // namespace

IndustryListUI::IndustryListUI() = default;
IndustryListUI::~IndustryListUI() = default;

void IndustryListUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_expPanel = BindControl(*this, "ExpPanel");
    m_leftPanel = BindControl(*this, "LeftPanel");
    m_centerPanel = BindControl(*this, "CenterPanel");
    m_rightPanel = BindControl(*this, "RightPanel");
    char name[32];
    static const char* const kFamilies[] = { "SpreadListBox%d", "RatioListBox%d", "DifListBox%d" };
    for (int side = 0; side < 2; ++side) {
        for (int family = 0; family < 3; ++family) {
            std::snprintf(name, sizeof name, kFamilies[family], side);
            VC_Listbox* list = BindControlAs<VC_Listbox>(*this, name);
            // Side 0 lands on even places and side 1 on odd ones: RatioListBox1 is family 1, side
            // 1, so place 3. RebuildLists and FitToMainFrame tell the sides apart by this parity.
            m_lists[static_cast<std::size_t>(family * 2 + side)] = list;
            if (!list)
                continue;
            // Starts from the handlers the list already has, so that setting these three keeps the
            // others.
            ControlHandlers handlers = list->GetHandlers();
            handlers.OnMouseDown = [this](VC_Control* c, int, int, int) { OnRowPressed(c); };
            handlers.OnDrawItem = [this](VC_Control* c, int cell, const Rect& rect) { DrawCell(c, cell, rect); };
            handlers.OnDrawHeader = [this](VC_Control* c, int column, const Rect* rect, const char*) {
                if (rect)
                    DrawHeaderCell(c, column, *rect);
            };
            list->SetHandlers(handlers);
        }
    }
    for (int i = 0; i < 3; ++i) {
        std::snprintf(name, sizeof name, "SeperatePanel%d", i);
        m_separators[static_cast<std::size_t>(i)] = BindControl(*this, name);
    }
    m_mainLabel = BindControl(*this, "MainLabel");
    ShowControl(m_mainLabel, false);
    for (int i = 0; i < kPeriodCount; ++i) {
        std::snprintf(name, sizeof name, "DateButton%d", i);
        m_dateButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, name);
        OnControlClick(m_dateButtons[static_cast<std::size_t>(i)], [this](VC_Control* c) { SelectDate(c); });
    }
    m_backButton = BindControl(*this, "BackButton");
    OnControlClick(m_backButton, [this](VC_Control*) { OnBackClick(); });
    // The anchor is set before the message box is created from the same context.
    if (LayoutObject* background = GetLayout().FindObject("BgPanel"))
        context.anchor = background;
    CMessageBoxUI::CreateFor(*this, context);
    for (VC_Listbox* list : m_lists) {
        if (list)
            AddWheelScroll(list, &list->GetVScrollBar());
    }
}

// Runs on a click, and also from OnShow and the daily reset with the button of the current period.
// A control that is not one of the date buttons changes nothing.
void IndustryListUI::SelectDate(VC_Control* control)
{
    const int period = PressOneOf(m_dateButtons, control);
    if (period < 0)
        return;
    m_period = period;
    // Today's lists need no request here, as the ranking poll in Update brings them.
    if (period == 0) {
        RebuildLists();
        return;
    }
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    // One empty summary is enough to ask, even if it belongs to another period than the one
    // chosen.
    bool anyEmpty = false;
    for (auto& summary : hub->SectorListsOf(GetClassName()).summaries)
        anyEmpty = anyEmpty || summary.Count() == 0;
    // The period's lists stand at once from what the hub holds (none while its summary is on its
    // way), never the period before's under this one's button; the summary's reply rebuilds them.
    RebuildLists();
    if (anyEmpty)
        hub->RequestMainSectorSummary(true, GetClassName());
}

void IndustryListUI::OnBackClick()
{
    if (MainFrameHost* frame = Frame())
        frame->OpenMarketPage(0);
}

// Stretches the page to the bottom of the main frame's content area. The background gets its
// height first, because the panels, lists and separators are measured to its lower edge. Without a
// main frame the background keeps its own size.
void IndustryListUI::FitToMainFrame()
{
    if (!m_bgPanel)
        return;
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    m_bgPanel->SetHeight(content.bottom - content.top);
    std::vector<float> fractions;
    if (VC_Listbox* first = m_lists[Spread0]) {
        // The first list's hint holds the column widths as fractions, and the six lists share
        // them: "0.25 0.5 0.25" on a list 400 wide gives 100, 200 and 100. Reading stops at the
        // first thing that is not a number.
        std::istringstream hint(first->GetHint());
        for (float f = 0; hint >> f;)
            fractions.push_back(f);
    }
    for (int k : { Spread0, Ratio0, Dif0, Spread1, Ratio1, Dif1 }) {
        VC_Listbox* list = m_lists[static_cast<std::size_t>(k)];
        if (!list)
            continue;
        for (std::size_t c = 0; c < fractions.size(); ++c)
            list->SetColumnWidth(static_cast<int>(c), static_cast<int>(static_cast<float>(list->GetWidth()) * fractions[c]));
    }
    const int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    // The height from a control's top to the common bottom: with the bottom at 900, a control at
    // 100 becomes 800 high. A missing control gives 0.
    const auto stretched = [bottom](const VC_Control* control) { return control ? bottom - control->GetTop() : 0; };
    const int panelHeight = stretched(m_leftPanel);
    for (VC_Control* panel : { m_leftPanel, m_centerPanel, m_rightPanel }) {
        if (panel)
            panel->SetHeight(panelHeight);
    }
    // The lists of a side take the height of that side's spread list, whatever their own tops are.
    const int leftHeight = stretched(m_lists[Spread0]);
    const int rightHeight = stretched(m_lists[Spread1]);
    for (int k = 0; k < kListCount; ++k) {
        if (VC_Listbox* list = m_lists[static_cast<std::size_t>(k)])
            list->SetHeight(k % 2 == 0 ? leftHeight : rightHeight);
    }
    for (VC_Control* separator : m_separators) {
        if (separator)
            separator->SetHeight(stretched(separator));
    }
}

// Starts the page afresh each time it is shown: the ranking is due at once, a pending short
// request and remembered token refusals are dropped, and the last chosen period is pressed again.
// The fit comes before SetClientSize, which takes the background's new height.
void IndustryListUI::OnShow(bool shown)
{
    if (!shown)
        return;
    FitToMainFrame();
    m_rankingPoll.Repeat(kAtOnce);
    m_shortRankingCountdown = 0;
    m_tokenRetry.Clear();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
    SelectDate(m_dateButtons[static_cast<std::size_t>(m_period)]);
    std::printf("industry list: shown with period %d\n", m_period);
    std::fflush(stdout);
}

void IndustryListUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GameCenter* hub = CurrentHub();
    // The ranking is asked every half minute of the session only, its first round too.
    const GameCenter* main = MainHub();
    // Tick stands before the hub test, so the poll keeps its time even while there is no hub.
    // Without a main hub the session counts as closed.
    if (m_rankingPoll.Tick(seconds, main && main->TradesToday()) && hub)
        hub->RequestMainSectorLongRanking(true, GetClassName());
    // Armed by an answered long ranking, a failed short one or a new token. The short request goes
    // out once as the countdown passes 0, after which it stays off until armed again.
    if (m_shortRankingCountdown > 0) {
        m_shortRankingCountdown -= seconds;
        if (m_shortRankingCountdown <= 0 && hub)
            hub->RequestMainSectorShortRanking(true, GetClassName());
    }
    if (RunsOut(m_summaryCountdown, seconds))
        AskSummaryAgain();
}

// The repeat after a failed summary. If the user has gone back to today meanwhile, it is no longer
// needed and nothing is sent.
void IndustryListUI::AskSummaryAgain()
{
    GameCenter* hub = CurrentHub();
    if (hub && m_period != 0)
        hub->RequestMainSectorSummary(true, GetClassName());
}

void IndustryListUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = CurrentHub();
    switch (message.id) {
    case EventGoBack:
        if (MainFrameHost* frame = Frame())
            frame->GoBack(true);
        handled = true;
        return;
    case EventSectorLongRankingReady:
    case EventSectorShortRankingReady:
    case EventSectorSummaryReady:
        // The replies of another page's sector requests are left to it.
        if (message.text != GetClassName())
            break;
        handled = true;
        // The refused request is remembered by its message id and sent again when a token arrives,
        // not after a pause.
        if (error == kUnauthorised) {
            m_tokenRetry.Refused(hub, static_cast<int>(message.id));
        } else if (error != 0) {
            // Asked again at the pace; the first refusal of a run is told, not each one after it.
            RetryPause& pace = message.id == EventSectorSummaryReady ? m_summaryRetry : m_rankingRetry;
            if (pace.Fresh())
                ShowErrorCode(error);
            // Only the request that failed is repeated: the long ranking through the poll, the
            // short one through its countdown, the summary through its own. The two rankings share
            // one pace.
            if (message.id == EventSectorLongRankingReady)
                m_rankingPoll.Repeat(pace.Refused());
            else if (message.id == EventSectorShortRankingReady)
                m_shortRankingCountdown = pace.Refused();
            else
                pace.Arm(m_summaryCountdown);
        } else if (message.id == EventSectorLongRankingReady) {
            // The long answer redraws nothing by itself. It sets off the short request, whose
            // answer then fills both sides together.
            m_rankingRetry.Answered();
            m_shortRankingCountdown = kAtOnce;
        } else if (message.id == EventSectorSummaryReady) {
            m_summaryRetry.Answered();
            RebuildLists();
        } else if (m_period == 0) {
            // Today's rankings; a period of several days keeps its summary's lists.
            RebuildLists();
        }
        return;
    case EventAuthTokenReady:
        // The event is not marked as handled, so it goes on to the base class below.
        AskAgainWithTheNewToken(m_tokenRetry.TokenCame(message));
        break;
    case EventDailyReset:
        // The new day begins with a long ranking; a short request still waiting from the day
        // before is cancelled.
        m_rankingPoll.Repeat(kAtOnce);
        m_shortRankingCountdown = 0;
        if (hub) {
            // This must come before SelectDate below, which sends a request only when it finds an
            // empty summary.
            for (auto& summary : hub->SectorListsOf(GetClassName()).summaries)
                summary.Clear();
        }
        // A period shown through the reset lists the new day's summary, asked for now.
        if (m_period != 0)
            SelectDate(m_dateButtons[static_cast<std::size_t>(m_period)]);
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// Repeats what was refused for want of a valid token. Rankings go back through the timers, so
// Update sends them and the poll's session rule still holds. A summary is asked directly, and only
// while a period other than today is shown.
void IndustryListUI::AskAgainWithTheNewToken(const std::vector<int>& asks)
{
    GameCenter* hub = CurrentHub();
    for (const int refused : asks) {
        if (refused == EventSectorLongRankingReady)
            m_rankingPoll.Repeat(kAtOnce);
        else if (refused == EventSectorShortRankingReady)
            m_shortRankingCountdown = kAtOnce;
        else if (refused == EventSectorSummaryReady && hub && m_period != 0)
            hub->RequestMainSectorSummary(true, GetClassName());
    }
}

// Empties rows and list boxes before anything else, so with no hub or no records the page shows
// empty lists rather than old ones. It then fills, sorts and writes the cells in that order, as
// the bar ratios depend on the sorting.
void IndustryListUI::RebuildLists()
{
    for (std::size_t k = 0; k < kListCount; ++k) {
        m_rows[k].clear();
        if (m_lists[k])
            m_lists[k]->SetItems({});
    }
    if (GameCenter* hub = CurrentHub()) {
        GameCenter::SectorLists& lists = hub->SectorListsOf(GetClassName());
        if (m_period == 0) {
            ForEachRecord(lists.longRanking,
                [this](const GameCenter::Industry& r) { AddRows(r, m_rows[Spread0], m_rows[Ratio0], m_rows[Dif0]); });
            ForEachRecord(lists.shortRanking,
                [this](const GameCenter::Industry& r) { AddRows(r, m_rows[Spread1], m_rows[Ratio1], m_rows[Dif1]); });
        } else if (m_period >= 1 && m_period <= 4) {
            // Periods 1 to 4 use summaries 0 to 3.
            ForEachRecord(lists.summaries[static_cast<std::size_t>(m_period - 1)], [this](const GameCenter::Industry& r) {
                // Both sides get the same sectors here. The opposite sort orders below make one
                // side start with the largest and the other with the smallest.
                AddRows(r, m_rows[Spread0], m_rows[Ratio0], m_rows[Dif0]);
                AddRows(r, m_rows[Spread1], m_rows[Ratio1], m_rows[Dif1]);
            });
        }
    }
    for (std::size_t k = 0; k < kListCount; ++k) {
        industry_list::SortRows(m_rows[k], k % 2 == 0);
        // Amounts only: the other lists hold percentages, and rewriting their values in a unit
        // would lose the "%".
        if (k == Spread0 || k == Spread1)
            industry_list::KeepOneUnit(m_rows[k]);
        if (m_lists[k] && !m_rows[k].empty())
            m_lists[k]->SetItems(industry_list::Cells(m_rows[k]));
    }
    std::printf("industry list: %zu and %zu rows\n", m_rows[Spread0].size(), m_rows[Spread1].size());
    std::fflush(stdout);
}

// The null test matters because a list missing from the layout is a null entry, which a null
// control would otherwise match.
int IndustryListUI::ListIndexOf(const VC_Control* control) const
{
    for (std::size_t k = 0; k < kListCount; ++k) {
        if (control && m_lists[k] == control)
            return static_cast<int>(k);
    }
    return -1;
}

void IndustryListUI::OnRowPressed(VC_Control* control)
{
    const int k = ListIndexOf(control);
    if (k < 0)
        return;
    // The index of the pressed row fits m_rows because RebuildLists makes the cells from those
    // same sorted rows. The bounds test covers a press that hits no row.
    const int row = m_lists[static_cast<std::size_t>(k)]->GetRowIndex();
    const std::deque<IndustryListRow>& rows = m_rows[static_cast<std::size_t>(k)];
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(row)].name.empty())
        return;
    if (MainFrameHost* frame = Frame())
        frame->OpenIndustryPage(rows[static_cast<std::size_t>(row)].name);
}

// Draws one cell of a three-column list, counted row by row. Column 0 holds the bar ratio and
// shows no text, only the line at its foot. For cell 7, which is column 1, the ratio is read from
// cell 6.
void IndustryListUI::DrawCell(VC_Control* control, int cell, const Rect& rect)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    if (!list || cell < 0 || cell >= static_cast<int>(list->GetItems().size()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::vector<std::string>& items = list->GetItems();
    const int column = cell % 3;
    if (column == 1) {
        const industry_list::Bar bar = industry_list::ReadBar(items[static_cast<std::size_t>(cell - 1)], items[static_cast<std::size_t>(cell)]);
        int x = 0, y = 0;
        // Drawing the bar moves the pen, so its position is kept and restored for the text, which
        // then starts where it would without a bar.
        canvas.GetPenPosition(x, y);
        const industry_list::BarRect place = industry_list::BarIn(rect.left, rect.top, rect.right, rect.bottom, bar.ratio);
        canvas.penColor = bar.value > 0 ? kRise : (bar.value < 0 ? kFall : kWhite);
        canvas.MoveTo(place.left, place.top);
        canvas.FillRect(place.width, place.height);
        canvas.MoveTo(x, y);
        canvas.TextOut(items[static_cast<std::size_t>(cell)]);
    } else if (column == 2) {
        // Works on a copy of the list's font. The text is anchored at the right edge less the
        // padding and halfway down the row, which keeps the change figures flush right.
        TextStyle style = list->GetFont();
        style.hAlign = TextStyle::AlignRight;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.MoveTo(rect.right - list->GetTextPadding(), rect.top + list->GetItemHeight() / 2);
        canvas.SetTextStyle(style);
        canvas.TextOut(items[static_cast<std::size_t>(cell)]);
    }
    canvas.penColor = kGrey;
    canvas.MoveTo(rect.left, rect.bottom);
    canvas.LineTo(rect.right, rect.bottom);
    canvas.penColor = kBlack;
}

// Draws a column caption between two grey lines. Column 2 is set flush right to match the cells
// under it; the others are written at the pen position the list hands over. A column without a
// caption gets an empty text but still has its lines.
void IndustryListUI::DrawHeaderCell(VC_Control* control, int column, const Rect& rect)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    if (!list)
        return;
    Canvas& canvas = list->GetCanvas();
    const std::vector<std::string>& headers = list->GetHeaders();
    const std::string text = column >= 0 && column < static_cast<int>(headers.size()) ? headers[static_cast<std::size_t>(column)] : "";
    if (column == 2) {
        TextStyle style = list->GetFont();
        style.hAlign = TextStyle::AlignRight;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.MoveTo(rect.right - list->GetTextPadding(), rect.top + list->GetItemHeight() / 2);
        canvas.SetTextStyle(style);
    }
    canvas.TextOut(text);
    canvas.penColor = kGrey;
    canvas.MoveTo(rect.left, rect.top);
    canvas.LineTo(rect.right, rect.top);
    canvas.MoveTo(rect.left, rect.bottom);
    canvas.LineTo(rect.right, rect.bottom);
    canvas.penColor = kBlack;
}

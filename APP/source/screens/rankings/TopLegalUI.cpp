/*
 * Shows stock rankings in two or four lists, for one of four list types (m_listType) and one of
 * two sides (m_side). A function button lays out its type and then presses the side's page button,
 * which drops the subscriptions and refills the lists, for type 0 by way of a period button; type
 * 3 fills its lists directly. Figures the hub lacks are requested, and their ready events fill the
 * lists on show. Update runs the countdowns that repeat requests and carries out the reload that
 * m_reloadPending asks for.
 */
#include "screens/rankings/TopLegalUI.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/LegalRankingTable.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/Countdown.h"
#include "shell/FormatTemplate.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/StreamEvents.h"
#include "ui/ChartPainter.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

// The order is that of the List values used as indexes. kListScrollBar has to follow the same
// order, so a new list needs an entry in both tables.
constexpr const char* kListPanelNames[TopLegalUI::kListCount] = { "ForeignListPanel", "CreditListPanel",
    "SelfListPanel", "TotalListPanel", "ITrustPanel", "ForeignIPanel", "MForceRatioPanel", "MForceBuyPanel" };
constexpr const char* kScrollBarNames[4] = { "ForeignScrollBar", "CreditScrollBar", "SelfScrollBar", "TotalScrollBar" };
constexpr const char* kSortFamilies[4] = { "FSortButton", "ISortButton", "SSortButton", "TSortButton" };
// Families 0 and 2 have six columns because they also head the two wide lists of types 1 to 3;
// families 1 and 3 serve type 0 alone.
constexpr int kSortFamilySizes[4] = { 6, 2, 6, 2 };
// The edition whose menu has the main-force lists.
constexpr int kMainForceEdition = 3;
// A column header with the day of its figures.
constexpr int kColumnDayText = 1290;
// Wheel bindings: each list panel with the bar that scrolls it.
constexpr int kListScrollBar[TopLegalUI::kListCount] = { 0, 1, 2, 3, 1, 3, 1, 3 };

std::string Numbered(const char* stem, int index)
{
    return StringPrintf("%s%d", stem, index);
}

// The index is left untouched when nothing matches, so the caller sets its start value. A null
// control never matches, even where the group holds a null for a control that was not bound.
bool InGroup(const VC_Control* control, const auto& group, int& index)
{
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (control && group[i] == control) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

} // namespace

TopLegalUI::TopLegalUI(int listType, int side)
    : m_listType(listType)
    , m_side(side)
    , m_painter(&DefaultChartPainter())
{
    m_sortStates.fill(2);
}

TopLegalUI::~TopLegalUI() = default;

// Several lists share bars 1 and 3. The lists on one bar belong to different list types, so they
// are not on show together.
VC_Scrollbar* TopLegalUI::GetListScrollBar(List list) const
{
    return m_scrollBars[static_cast<std::size_t>(kListScrollBar[list])];
}

// Only the column is checked: the family has to be 0 to 3. A column the family does not have, such
// as 5 in family 1, gives null, as does any column before the buttons are bound.
VC_Button* TopLegalUI::GetSortButton(int family, int index) const
{
    const auto& buttons = m_sortButtons[static_cast<std::size_t>(family)];
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)] : nullptr;
}

void TopLegalUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    // This has to follow BindControls, which fills both arrays. A bar shared by several lists gets
    // one binding for each of their panels.
    for (int list = 0; list < kListCount; ++list)
        AddWheelScroll(m_listPanels[static_cast<std::size_t>(list)], m_scrollBars[static_cast<std::size_t>(kListScrollBar[list])]);
}

void TopLegalUI::BindControls()
{
    m_bgPanel = BindControl(*this, "BgPanel");
    BindControl(*this, "ExpPanel");
    m_mainLabel = BindControlAs<VC_Label>(*this, "MainLabel");
    ShowControl(m_mainLabel, false);
    for (int i = 0; i < 8; ++i) {
        m_titleLabels[static_cast<std::size_t>(i)] = BindControlAs<VC_Label>(*this, Numbered("TitleLabel", i));
        ShowControl(m_titleLabels[static_cast<std::size_t>(i)], false);
    }
    for (int i = 0; i < 2; ++i) {
        m_groupPanels[static_cast<std::size_t>(i)] = BindControl(*this, Numbered("GroupPanel", i));
        ShowControl(m_groupPanels[static_cast<std::size_t>(i)], false);
    }
    for (int i = 0; i < 4; ++i)
        m_listBasePanels[static_cast<std::size_t>(i)] = BindControl(*this, Numbered("ListBasePanel", i));
    for (int list = 0; list < kListCount; ++list) {
        VC_Control* panel = BindControl(*this, kListPanelNames[list]);
        m_listPanels[static_cast<std::size_t>(list)] = panel;
        // The handlers get positions relative to the panel, and the panel's own corner is added
        // before RowAt looks for the row. The panel pointer and the list number are captured by
        // value, since both change with each turn of the loop.
        InstallListPanel(panel,
            { .down = [this, panel](int x, int y) { m_pressedRow = RowAt(panel->GetLeft() + x, panel->GetTop() + y); },
                .move = {},
                .up =
                    [this, panel](int x, int y) {
                        RankingRow* row = RowAt(panel->GetLeft() + x, panel->GetTop() + y);
                        // A stock opens only when press and release meet the same row. The pressed
                        // row is compared by address and not read through, and a release over no
                        // row opens nothing.
                        if (row && row == m_pressedRow) {
                            if (MainFrameHost* frame = GetMainFrameHost())
                                frame->OpenStock(row->symbol, {}, {}, {});
                        }
                    },
                .doubleClick = {},
                .paint = [this, list] { PaintList(static_cast<List>(list)); } });
    }
    for (int i = 0; i < 4; ++i)
        m_scrollBars[static_cast<std::size_t>(i)] = BindControlAs<VC_Scrollbar>(*this, kScrollBarNames[i]);
    m_currStatePanel = BindControl(*this, "CurrStatePanel");
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_difLabel = BindControlAs<VC_Label>(*this, "DifLabel");
    m_volLabel = BindControlAs<VC_Label>(*this, "VolLabel");
    m_linePanel = BindControl(*this, "LinePanel");
    for (VC_Control* stamp : { m_currStatePanel, static_cast<VC_Control*>(m_nameLabel),
             static_cast<VC_Control*>(m_difLabel), static_cast<VC_Control*>(m_volLabel), m_linePanel })
        ShowControl(stamp, false);
    for (int i = 0; i < 4; ++i) {
        m_numLabels[static_cast<std::size_t>(i)] = BindControlAs<VC_Label>(*this, Numbered("NumLabel", i));
        m_captionLabels[static_cast<std::size_t>(i)] = BindControlAs<VC_Label>(*this, Numbered("CaptionLabel", i));
        ShowControl(m_numLabels[static_cast<std::size_t>(i)], false);
        ShowControl(m_captionLabels[static_cast<std::size_t>(i)], false);
        m_nameButtons[static_cast<std::size_t>(i)] = BindControl(*this, Numbered("NameButton", i));
        m_funcButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, Numbered("FuncButton", i));
        ShowControl(m_funcButtons[static_cast<std::size_t>(i)], false);
        OnControlClick(m_funcButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnFuncButtonClick(b); });
    }
    for (int i = 0; i < kPeriodCount; ++i) {
        m_dateButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, Numbered("DateButton", i));
        ShowControl(m_dateButtons[static_cast<std::size_t>(i)], false);
        OnControlClick(m_dateButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnDateButtonClick(b); });
    }
    for (int i = 0; i < 2; ++i) {
        m_pageButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, Numbered("PageButton", i));
        ShowControl(m_pageButtons[static_cast<std::size_t>(i)], false);
        OnControlClick(m_pageButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnPageButtonClick(b); });
    }
    for (int family = 0; family < 4; ++family) {
        auto& buttons = m_sortButtons[static_cast<std::size_t>(family)];
        // Cleared first, so that binding again does not append a second set and shift the column
        // indexes.
        buttons.clear();
        for (int i = 0; i < kSortFamilySizes[family]; ++i) {
            VC_Button* button = BindControlAs<VC_Button>(*this, Numbered(kSortFamilies[family], i));
            buttons.push_back(button);
            OnControlClick(button, [this, family](VC_Control* b) { OnSortButtonClick(family, b); });
        }
        // The first column's plain caption is kept here because NameColumnDays later writes a day
        // into the button. Each new header is built from this text, not from the one shown.
        m_changeCaptions[static_cast<std::size_t>(family)] = !buttons.empty() && buttons[0] ? buttons[0]->GetCaption() : std::string();
    }
    for (int i = 0; i < kSortColumns; ++i)
        m_arrows[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, Numbered("ArrawButton", i));
}

void TopLegalUI::SelectDate(int index)
{
    // The period is stored even when there is no hub, so that a later call can still use it.
    m_period = index;
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    // An empty update mark counts as a table not loaded yet. It is then requested, and
    // EventLegalRankingTableReady fills the lists once it arrives.
    if (!hub->legalRankingTable.Get().updated.empty())
        FillInvestorLists();
    else
        hub->RequestLegalRankingTable(true, GetClassName());
}

void TopLegalUI::SelectFunction(int index)
{
    // While the screen is hidden only the choice is stored; OnShow presses the page button later.
    m_side = index;
    if (IsVisible() && index >= 0 && index < 2)
        OnPageButtonClick(m_pageButtons[static_cast<std::size_t>(index)]);
}

void TopLegalUI::OnShow(bool shown)
{
    // A side chosen while hidden is applied when the lists show again, so that they never show one
    // side's rows under the other side's captions.
    if (!shown || m_reloadPending || m_side < 0 || m_side > 1)
        return;
    // The page button that is down tells which side was applied last. If it is already the chosen
    // one, nothing is rebuilt and the subscriptions stay. With a reload pending this is skipped,
    // because the reload applies the side itself.
    VC_Button* page = m_pageButtons[static_cast<std::size_t>(m_side)];
    if (page && !page->IsDown())
        OnPageButtonClick(page);
}

// Hides the controls of all types first and then shows those of the chosen one, so it does not
// matter which type was on show before. A button outside the group, or null, lets all function
// buttons up but leaves the type and the lists alone.
void TopLegalUI::OnFuncButtonClick(VC_Control* button)
{
    int type = -1;
    for (std::size_t i = 0; i < m_funcButtons.size(); ++i) {
        if (!m_funcButtons[i])
            continue;
        m_funcButtons[i]->SetDown(m_funcButtons[i] == button);
        if (m_funcButtons[i] == button)
            type = static_cast<int>(i);
    }
    if (type < 0)
        return;
    m_listType = type;
    // Makes NameColumnDays work out the headers again. While the ranked caption is empty it leaves
    // the second column's headers as they are.
    m_columnDaysNamed = false;
    m_rankedCaption.clear();

    for (VC_Control* panel : m_listPanels)
        ShowControl(panel, false);
    for (VC_Scrollbar* bar : m_scrollBars)
        ShowControl(bar, false);
    // Counting starts at 1 because base panel 0 stays for every type.
    for (int i = 1; i < 4; ++i)
        ShowControl(m_listBasePanels[static_cast<std::size_t>(i)], false);
    for (VC_Label* label : m_titleLabels)
        ShowControl(label, false);
    for (VC_Control* name : m_nameButtons)
        ShowControl(name, false);
    for (VC_Button* date : m_dateButtons)
        ShowControl(date, false);
    for (const auto& family : m_sortButtons) {
        for (VC_Button* sort : family)
            ShowControl(sort, false);
    }
    for (VC_Button* page : m_pageButtons)
        ShowControl(page, false);
    for (VC_Button* arrow : m_arrows)
        ShowControl(arrow, false);
    m_sortStates.fill(2);

    // Shows the first columns of a family and gives each its arrow. Six columns of families 0 and
    // 2 take arrows 0 to 5 and 6 to 11. With two columns each, families 1 and 3 use 2, 3 and 8, 9
    // from those same ranges, so a six-column layout must not be shown together with them.
    const auto showSorts = [this](int family, int count) {
        for (int i = 0; i < count; ++i) {
            VC_Button* sort = GetSortButton(family, i);
            ShowControl(sort, true);
            static constexpr int kFirstState[4] = { 0, 2, 6, 8 };
            PlaceArrow(kFirstState[family] + i, sort);
        }
    };
    if (m_listType == 0) {
        for (int list = Foreign; list <= Total; ++list)
            ShowControl(m_listPanels[static_cast<std::size_t>(list)], true);
        for (VC_Scrollbar* bar : m_scrollBars)
            ShowControl(bar, true);
        for (int i = 1; i < 4; ++i)
            ShowControl(m_listBasePanels[static_cast<std::size_t>(i)], true);
        for (VC_Control* name : m_nameButtons)
            ShowControl(name, true);
        for (int i = 0; i < 4; ++i)
            ShowControl(m_titleLabels[static_cast<std::size_t>(i)], true);
        for (int family = 0; family < 4; ++family)
            showSorts(family, 2);
    } else {
        // Types 1 to 3 show two wide lists in place of four narrow ones: scroll bars 1 and 3, and
        // sort families 0 and 2 with all six columns. Only type 3 takes the main-force panels and
        // titles 6 and 7.
        const bool mainForce = m_listType == 3;
        ShowControl(m_listPanels[mainForce ? MainForceRatio : TrustNet], true);
        ShowControl(m_listPanels[mainForce ? MainForceBuy : ForeignNet], true);
        ShowControl(m_scrollBars[1], true);
        ShowControl(m_scrollBars[3], true);
        ShowControl(m_listBasePanels[2], true);
        ShowControl(m_titleLabels[mainForce ? 6u : 4u], true);
        ShowControl(m_titleLabels[mainForce ? 7u : 5u], true);
        ShowControl(m_nameButtons[0], true);
        ShowControl(m_nameButtons[2], true);
        showSorts(0, 6);
        showSorts(2, 6);
        // The main-force lists ignore the side: page button 0 always gives the caption of the
        // ranked column. The return skips the page click below, and with it the release of the
        // subscriptions.
        if (mainForce) {
            if (m_pageButtons[0]) {
                m_rankedCaption = m_pageButtons[0]->GetCaption();
                for (int family = 0; family < 4; ++family) {
                    if (VC_Button* second = GetSortButton(family, 1))
                        second->SetCaption(m_rankedCaption);
                }
            }
            FillMainForceLists();
            return;
        }
    }
    if (m_side >= 0 && m_side < 2)
        OnPageButtonClick(m_pageButtons[static_cast<std::size_t>(m_side)]);
}

void TopLegalUI::OnPageButtonClick(VC_Control* button)
{
    // The ranked headers go back to the page's plain caption: they are named anew.
    m_columnDaysNamed = false;
    for (VC_Button* page : m_pageButtons) {
        if (!page)
            continue;
        page->SetDown(false);
        if (page != button)
            continue;
        page->SetDown(true);
        m_rankedCaption = page->GetCaption();
        for (int family = 0; family < 4; ++family) {
            if (VC_Button* second = GetSortButton(family, 1))
                second->SetCaption(m_rankedCaption);
        }
        // Titles 4 and 5 head the two net lists. The hint holds the template and is not changed,
        // so each click fills in the page's caption afresh.
        for (int i : { 4, 5 }) {
            if (VC_Label* title = m_titleLabels[static_cast<std::size_t>(i)]) {
                std::string caption = FormatTemplate(title->GetHint(), { page->GetCaption() });
                // At most 31 bytes, never half a character.
                if (caption.size() > 31) {
                    // A UTF-8 byte of the form 10xxxxxx continues a character, so the cut moves
                    // back while it would fall on one. With three-byte characters, byte 31 is the
                    // second byte of the one starting at 30; the cut goes to 30 and ten whole
                    // characters stay.
                    std::size_t end = 31;
                    while (end > 0 && (static_cast<unsigned char>(caption[end]) & 0xc0) == 0x80)
                        --end;
                    caption.resize(end);
                }
                title->SetCaption(caption);
            }
        }
    }
    // The lists are about to be rebuilt: every row takes its quote again when it is next drawn.
    Subscriptions().ReleaseAll();
    // An id left in a row would make it look subscribed after its subscription is gone.
    for (Rows& rows : m_rows) {
        for (auto& row : rows)
            row->subscriptionId.clear();
    }
    // Type 0 goes on through the period button, so that the pressed button and m_period agree
    // before the lists are filled. A period out of range passes null, which lets all period
    // buttons up and fills nothing.
    if (m_listType == 0)
        OnDateButtonClick(m_period >= 0 && m_period < kPeriodCount ? m_dateButtons[static_cast<std::size_t>(m_period)] : nullptr);
    else
        FillNetSellBuyLists();
}

void TopLegalUI::OnDateButtonClick(VC_Control* button)
{
    for (VC_Button* date : m_dateButtons) {
        if (date)
            date->SetDown(date == button);
    }
    int index = -1;
    if (!InGroup(button, m_dateButtons, index))
        return;
    SelectDate(index);
}

void TopLegalUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!IsVisible())
        return;
    // The flag waits while the screen is hidden; the first update after it shows does the reload.
    if (m_reloadPending) {
        OnFuncButtonClick(m_listType >= 0 && m_listType < 4 ? m_funcButtons[static_cast<std::size_t>(m_listType)] : nullptr);
        if (GameCenter* hub = CurrentHub())
            hub->legalRankingTable.Update([](LegalRankingTable& table) { table.Clear(); });
        // The countdowns end 0.05 seconds apart, which spreads the requests over a quarter of a
        // second. The two for the main force run only in the edition that has those lists.
        m_netSellBuy10024Countdown = 0.1f;
        m_netSellBuy10025Countdown = 0.15f;
        m_mainForceD101Countdown = 0.2f;
        m_mainForceD102Countdown = 0.25f;
        m_legalTableCountdown = 0;
        m_marketDataRetry.Clear();
        m_logicRetry.Clear();
        m_reloadPending = false;
    }
    KeepSubscriptions(seconds);
    RunCountdowns(seconds);
    KeepFiguresCurrent(seconds);
    // Comes last, so that quotes and figures taken earlier in this update are already in the
    // headers.
    NameColumnDays();
}

void TopLegalUI::NameColumnDays()
{
    // The lists of the shown type.
    static constexpr List kFirstList[4] = { Foreign, TrustNet, TrustNet, MainForceRatio };
    static constexpr List kLastList[4] = { Total, ForeignNet, ForeignNet, MainForceBuy };
    if (m_listType < 0 || m_listType > 3)
        return;
    const int first = kFirstList[m_listType];
    const int last = kLastList[m_listType];
    // The newest day among the rows' quotes and the ranked column's caption, looked at in place:
    // the headers are worked out again only when they, or the figures' day, changed.
    static const std::string kNone;
    // Points at a static empty string to begin with, so the pointer stays valid when no row has a
    // day.
    const std::string* newest = &kNone;
    for (int list = first; list <= last; ++list) {
        for (const auto& row : m_rows[static_cast<std::size_t>(list)]) {
            // A quote day is eight digits with the year first, so comparing the texts compares the
            // days. An empty day is never the newer one.
            if (row->quoteDay > *newest)
                newest = &row->quoteDay;
        }
    }
    if (m_columnDaysNamed && *newest == m_namedQuoteDay && m_rankedCaption == m_namedRankedCaption && m_figuresDay == m_namedFiguresDay)
        return;
    m_columnDaysNamed = true;
    m_namedQuoteDay = *newest;
    m_namedRankedCaption = m_rankedCaption;
    m_namedFiguresDay = m_figuresDay;
    const std::string& quoteDay = m_namedQuoteDay;
    // Days are written only when both are known and differ. Quotes of 12 June over figures of 11
    // June give "06/12" and "06/11"; on the same day the headers keep their plain captions.
    const bool apart = !m_figuresDay.empty() && !quoteDay.empty() && quoteDay != m_figuresDay;
    const auto shortDay = [apart](const std::string& day) {
        return apart && day.size() >= 8 ? day.substr(4, 2) + "/" + day.substr(6, 2) : std::string();
    };
    m_quoteDayCaption = shortDay(quoteDay);
    m_figuresDayCaption = shortDay(m_figuresDay);
    const auto named = [apart, &shortDay](const std::string& caption, const std::string& day) {
        return apart && !caption.empty() ? GetString(kColumnDayText, caption, shortDay(day)) : caption;
    };
    // Runs only after a change, and even then leaves a button alone whose caption is already
    // right.
    const auto put = [](VC_Button* button, const std::string& caption) {
        if (button && button->GetCaption() != caption)
            button->SetCaption(caption);
    };
    // The change column shows the live quote, the ranked column the figures' day.
    for (int family = 0; family < 4; ++family) {
        put(GetSortButton(family, 0), named(m_changeCaptions[static_cast<std::size_t>(family)], quoteDay));
        if (!m_rankedCaption.empty())
            put(GetSortButton(family, 1), named(m_rankedCaption, m_figuresDay));
    }
}

// Adds the day to a number column's caption: the quote's day for a live column, the figures' day
// for the others. For kind 1, column 1 is live and column 0 is not. A kind or column outside the
// table gives the caption back unchanged.
std::string TopLegalUI::NumberCaption(const std::string& caption, int kind, std::size_t column) const
{
    // Which number columns show the live quote: the net lists' change percentage and price, the
    // main-force lists' volume; the others are the figures' (the close, the amounts, the counts).
    static constexpr bool kLive[3][4] = { { true, true, false, false }, { false, true, false, false }, { false, true, false, false } };
    if (caption.empty() || kind < 0 || kind > 2 || column >= 4)
        return caption;
    // NameColumnDays leaves both day captions empty while the days agree or one is unknown, so
    // this then adds nothing.
    const std::string& day = kLive[kind][column] ? m_quoteDayCaption : m_figuresDayCaption;
    // Under the caption: a day beside it does not fit the column.
    return day.empty() ? caption : caption + "\n" + day;
}

void TopLegalUI::SetFiguresDay(const std::string& date)
{
    std::string digits;
    for (char c : date) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    // Separators are gone by now, so "YYYY/MM/DD" passes with its eight digits. Any other count,
    // such as a day followed by a time, is treated as no day and hides the label below.
    if (digits.size() != 8)
        digits.clear();
    // A fill again from the hub's copies (a show, a side) shows the figures loaded before: the moment
    // they were loaded stands.
    m_freshness.Filled(digits);
    m_figuresDay = digits;
    if (!m_mainLabel)
        return;
    ShowControl(m_mainLabel, !m_figuresDay.empty());
    if (!m_figuresDay.empty()) {
        const std::string day = m_figuresDay.substr(0, 4) + "/" + m_figuresDay.substr(4, 2) + "/" + m_figuresDay.substr(6);
        // The label's hint is the template for the day; without a hint the day stands alone.
        m_mainLabel->SetCaption(m_mainLabel->GetHint().empty() ? day : FormatTemplate(m_mainLabel->GetHint(), { day }));
    }
}

void TopLegalUI::KeepFiguresCurrent(float seconds)
{
    // Due is asked last, so it gets the seconds only while there is a hub and no reload is
    // waiting.
    GameCenter* hub = CurrentHub();
    // Lists filled before the newest figures came out show a day they have left behind; while they
    // still show an older day's than today's, they ask again every few minutes.
    if (m_reloadPending || !hub || !m_freshness.Due(seconds))
        return;
    // The hub's copies of this type's figures go, so that the reload asks for them.
    if (m_listType == 0) {
        hub->legalRankingTable.Update([](LegalRankingTable& table) { table.Clear(); });
    } else if (m_listType == 3) {
        hub->overBuyD101List.Clear();
        hub->overBuyD102List.Clear();
    } else {
        for (auto& list : hub->netSellBuy10024Lists)
            list.Clear();
        for (auto& list : hub->netSellBuy10025Lists)
            list.Clear();
    }
    // Clearing requests nothing by itself. The next update reloads the type and finds the hub's
    // lists empty, so it asks for them instead of filling from the old copies.
    m_reloadPending = true;
}

// Each countdown belongs to one request. When it runs out, figures the hub already has are used
// and missing ones are requested, so a countdown can be armed without checking first what is
// loaded.
void TopLegalUI::RunCountdowns(float seconds)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string tag = GetClassName();
    const bool netLists = m_listType == 1 || m_listType == 2;
    if (RunsOut(m_legalTableCountdown, seconds))
        SelectDate(m_period);
    if (RunsOut(m_netSellBuy10024Countdown, seconds)) {
        // One side with entries is enough to count as loaded. The lists are filled only when a net
        // type is on show; otherwise the figures stay in the hub.
        if (hub->netSellBuy10024Lists[0].Count() > 0 || hub->netSellBuy10024Lists[1].Count() > 0) {
            if (netLists)
                FillNetSellBuyLists();
        } else {
            hub->RequestNetSellBuy10024(true, tag);
        }
    }
    if (RunsOut(m_netSellBuy10025Countdown, seconds)) {
        if (hub->netSellBuy10025Lists[0].Count() > 0 || hub->netSellBuy10025Lists[1].Count() > 0) {
            if (netLists)
                FillNetSellBuyLists();
        } else {
            hub->RequestNetSellBuy10025(true, tag);
        }
    }
    // The edition is read from the main hub, while the lists belong to the current one. Without a
    // main hub, or in another edition, the main-force countdowns do not run at all.
    GameCenter* main = MainHub();
    if (!main || main->productType != kMainForceEdition)
        return;
    if (RunsOut(m_mainForceD101Countdown, seconds)) {
        if (hub->overBuyD101List.Count() == 0)
            hub->RequestCbBrokerStrategyD101(tag, true);
        else if (m_listType == 3)
            FillMainForceLists();
    }
    if (RunsOut(m_mainForceD102Countdown, seconds)) {
        if (hub->overBuyD102List.Count() == 0)
            hub->RequestCbBrokerStrategyD102(tag, true);
        else if (m_listType == 3)
            FillMainForceLists();
    }
}

// Links a reply's event to the countdown that repeats its request, so that OnEvent can arm the
// right one from the event number. Events without such a request give null.
float* TopLegalUI::CountdownOf(int event)
{
    switch (event) {
    case EventLegalRankingTableReady:
        return &m_legalTableCountdown;
    case EventNetSellBuy10024Ready:
        return &m_netSellBuy10024Countdown;
    case EventNetSellBuy10025Ready:
        return &m_netSellBuy10025Countdown;
    case EventCbBrokerStrategyD101Ready:
        return &m_mainForceD101Countdown;
    case EventCbBrokerStrategyD102Ready:
        return &m_mainForceD102Countdown;
    default:
        return nullptr;
    }
}

void TopLegalUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // A list refused is asked again: with the new token after a 401, at the pace of every refusal
    // after another, whose first of a run is told.
    const auto reply = [&](bool logic, auto fill) {
        // A reply counts as handled even when its list type is not on show.
        handled = true;
        AskRetry& retry = logic ? m_logicRetry : m_marketDataRetry;
        float* countdown = CountdownOf(static_cast<int>(message.id));
        // Took decides whether the reply brought figures. If it did not, the error is shown only
        // when Tell agrees, so that repeated refusals do not each raise a message.
        if (countdown && retry.Took(CurrentHub(), static_cast<int>(message.id), error, *countdown))
            fill();
        else if (retry.Tell())
            ShowErrorCode(error);
    };
    // Runs before the switch, for every message: when a token comes, each request it held up is
    // due again within 0.1 seconds, or sooner if its countdown was shorter.
    for (AskRetry* retry : { &m_marketDataRetry, &m_logicRetry }) {
        for (const int refused : retry->TokenCame(message)) {
            if (float* countdown = CountdownOf(refused))
                ArmNoLaterThan(*countdown, 0.1f);
        }
    }
    switch (message.id) {
    case EventStockStreamReady:
        for (Rows& rows : m_rows) {
            for (auto& row : rows) {
                if (!row->subscriptionId.empty() && row->subscriptionId == message.text) {
                    RefreshRowQuote(*row);
                    // Ends the search in this list only; the other lists are still searched for a
                    // row with the same id.
                    break;
                }
            }
        }
        break;
    case EventStockStreamError:
        // The pools subscribe their held keys again by themselves; the rows only forget their ids.
        for (Rows& rows : m_rows) {
            for (auto& row : rows)
                row->subscriptionId.clear();
        }
        break;
    case EventLegalRankingTableReady:
        reply(false, [this] {
            if (m_listType == 0)
                FillInvestorLists();
        });
        return;
    case EventNetSellBuy10024Ready:
    case EventNetSellBuy10025Ready:
        reply(false, [this] {
            if (m_listType == 1 || m_listType == 2)
                FillNetSellBuyLists();
        });
        return;
    case EventCbLogicTokenReady:
        // Only a token that came without an error starts the two main-force requests, 0.1 seconds
        // apart.
        if (error == 0) {
            m_mainForceD101Countdown = 0.1f;
            m_mainForceD102Countdown = 0.2f;
        }
        break;
    case EventCbBrokerStrategyD101Ready:
    case EventCbBrokerStrategyD102Ready:
        reply(true, [this] {
            if (m_listType == 3)
                FillMainForceLists();
        });
        return;
    case EventDailyReset:
        // The reload is only flagged here and done in the next update; the message still goes on
        // to the base class.
        m_reloadPending = true;
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void TopLegalUI::OnResize(int width, int height)
{
    // The order matters: the layout gives all controls their places, the background is then fitted
    // to the area, and only after that is its lower edge used to stretch the lists.
    RelayoutFromLayout(width, height, 0, 0);
    FitBackgroundToArea(*this, m_bgPanel, width, height);
    KeepAnchorAtOrigin(*this);
    if (m_bgPanel) {
        // A background at 40 with a height of 860 ends at 900, so a first list starting at 120
        // gets a height of 780. All list panels take that height, the bars measure from the top of
        // bar 3, and each base panel from its own top.
        const int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
        const VC_Control* first = m_listPanels[Foreign];
        for (VC_Control* panel : m_listPanels) {
            if (panel && first)
                panel->SetHeight(bottom - first->GetTop());
        }
        const VC_Control* totalBar = m_scrollBars[3];
        for (VC_Scrollbar* bar : m_scrollBars) {
            if (bar && totalBar)
                bar->SetHeight(bottom - totalBar->GetTop());
        }
        for (VC_Control* base : m_listBasePanels) {
            if (base)
                base->SetHeight(bottom - base->GetTop());
        }
    }
    // Comes last, so that the rows are laid out for the new heights.
    LayoutRows();
}

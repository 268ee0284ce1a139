/*
 * Ranks a given set of stocks by percent change and paints that one ranking into two lists, the
 * right one upside down. SetStocks makes the rows, Update subscribes them and takes quotes already
 * held, and OnEvent refreshes a row when the stream names its subscription id. Quotes mark the
 * ranking as changed through m_dirty; LayoutIfChanged, run from Update and DrawRows, then sorts
 * and places the rows. A layout reorders m_rows, so no reference to a row may be kept across it.
 */
#include "screens/overview/TopStockUI.h"

#include "data/StockPreset.h"
#include "Plinth/base/cslock.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/ChartPainter.h"
#include "ui/DialogKeys.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The percent change that fills the bar.
constexpr float kFullBarPercent = 10.0f;

} // namespace

TopStockUI::TopStockUI()
    : m_painter(&DefaultChartPainter())
{
}

TopStockUI::~TopStockUI() = default;

void TopStockUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_longPanel = BindControl(*this, "LongPanel");
    m_shortPanel = BindControl(*this, "ShortPanel");
    for (VC_Control* panel : { m_longPanel, m_shortPanel }) {
        if (panel)
            InstallListPanel(panel, { .down = {}, .move = {}, .up = {}, .doubleClick = {}, .paint = [this, panel] { DrawRows(*panel); } });
    }
    m_linePanel = BindControl(*this, "LinePanel");
    m_nameLabel = BindControl(*this, "NameLabel");
    m_rateLabel = BindControl(*this, "RateLabel");
    m_numLabel = BindControl(*this, "NumLabel");
    // DrawRows stamps these four once per row, so they stay hidden themselves. Layout still reads
    // the name label's height as the row height and the number label's width as the full bar.
    for (VC_Control* hidden : { m_linePanel, m_nameLabel, m_rateLabel, m_numLabel })
        ShowControl(hidden, false);
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancelClick(); });
    m_scrollBar0 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar0");
    m_scrollBar1 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar1");
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_longPanel, m_scrollBar0);
    AddWheelScroll(m_shortPanel, m_scrollBar1);
}

void TopStockUI::OnClose()
{
    ClearRows();
    CustomUI::OnClose();
}

void TopStockUI::ClearRows()
{
    // The release goes by symbol, which a row keeps when its subscription id is cleared, so this
    // has to run before the rows are dropped.
    for (const TopStockRow& row : m_rows)
        Subscriptions().ReleaseSymbol(row.symbol);
    m_rows.clear();
}

// Codes the table does not know are skipped, and a code given twice makes two rows. The final
// Layout finds every change at 0, so the stable sort keeps the order given.
void TopStockUI::SetStocks(const std::vector<std::string>& codes)
{
    ClearRows();
    m_rankingLogged = false;
    // A new list starts at its top.
    for (VC_Scrollbar* bar : { m_scrollBar0, m_scrollBar1 }) {
        if (bar)
            bar->SetPosition(0);
    }
    for (const std::string& code : codes) {
        const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
        if (!stock)
            continue;
        TopStockRow& row = m_rows.emplace_back();
        row.name = stock->Name;
        row.symbol = code;
    }
    Layout();
}

void TopStockUI::Layout()
{
    // The sort comes first, because a row's top follows from its index in the ranking.
    TopStockRow::Rank(m_rows);
    const int h = m_nameLabel ? m_nameLabel->GetHeight() : 0;
    const float fullBar = m_numLabel ? static_cast<float>(m_numLabel->GetWidth()) : 0.0f;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        TopStockRow& row = m_rows[i];
        row.top = static_cast<int>(i) * h;
        row.height = h;
        // A change of -2.5 with a number label 200 wide gives 2.5 * 200 / 10 = 50; the sign shows
        // in the colour alone.
        row.barWidth = std::fabs(row.changePercent) * fullBar / kFullBarPercent;
    }
    const int panelHeight = m_longPanel ? m_longPanel->GetHeight() : 0;
    // With 40 rows of 30 and a panel 300 high the range is 1200 - 300 = 900; a list that fits gets
    // 0.
    const int max = std::max(0, static_cast<int>(m_rows.size()) * h - panelHeight);
    for (VC_Scrollbar* bar : { m_scrollBar0, m_scrollBar1 }) {
        if (!bar)
            continue;
        bar->SetMax(max);
        if (bar->GetPosition() > max)
            bar->SetPosition(max);
        bar->SetAutoDragSize(false);
        bar->SetPageSize(h);
    }
}

void TopStockUI::RefreshRow(TopStockRow& row)
{
    SubscriptionHub& hub = SubscriptionHub::Instance();
    // The hub stays locked from the lookup until the row has read the record. Without a record the
    // row keeps its figures.
    CS_AutoLock guard(hub.Lock());
    if (const DravelStock* stock = Subscriptions().Stock(row.symbol))
        row.Refresh(*stock);
}

void TopStockUI::LayoutIfChanged()
{
    if (!m_dirty)
        return;
    Layout();
    m_dirty = false;
    // The check for rows is needed: all_of holds for an empty list, and front() below needs a row.
    if (!m_rankingLogged && !m_rows.empty()
        && std::all_of(m_rows.begin(), m_rows.end(), [](const TopStockRow& row) { return row.received; })) {
        m_rankingLogged = true;
        std::printf("top stocks: %zu ranked, %s first, lists at %d and %d of %d\n", m_rows.size(), m_rows.front().percentText.c_str(),
            m_scrollBar0 ? m_scrollBar0->GetPosition() : 0, m_scrollBar1 ? m_scrollBar1->GetPosition() : 0,
            m_scrollBar0 ? m_scrollBar0->GetMax() : 0);
        std::fflush(stdout);
    }
}

void TopStockUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // This runs before the loop, as it reorders the rows; quotes taken below are laid out by the
    // next paint or update.
    LayoutIfChanged();
    for (TopStockRow& row : m_rows) {
        if (!row.subscriptionId.empty())
            continue;
        row.subscriptionId = Subscriptions().Quote(row.symbol);
        // Without an id the remaining rows are not tried in this frame; the next Update starts
        // again at the first row lacking one.
        if (row.subscriptionId.empty())
            break;
        // A quote the hub already holds shows at once.
        RefreshRow(row);
        m_dirty |= row.received;
    }
}

void TopStockUI::DropSubscriptionIds()
{
    // An empty id is what makes Update ask for the quote again.
    for (TopStockRow& row : m_rows)
        row.subscriptionId.clear();
}

void TopStockUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventDailyReset:
        // The day gone's changes go with it: the rows wait for the new day's quotes, as a popup
        // opened now does (it ranked yesterday's changes until the first trial match).
        for (TopStockRow& row : m_rows)
            row = TopStockRow { .name = row.name, .symbol = row.symbol };
        m_dirty = true;
        DropSubscriptionIds();
        break;
    case EventStockStreamError:
        DropSubscriptionIds();
        break;
    case EventStockStreamReady:
        for (TopStockRow& row : m_rows) {
            // Rows not subscribed yet have an empty id, so an empty text would match the first of
            // them.
            if (!message.text.empty() && row.subscriptionId == message.text) {
                RefreshRow(row);
                break;
            }
        }
        m_dirty = true;
        break;
    default:
        if (HandleDialogKeys(message, handled, [this] { OnCancelClick(); }, [this] { OnCancelClick(); }))
            return;
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void TopStockUI::OnCancelClick()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void TopStockUI::DrawRows(VC_Control& panel)
{
    if (!m_longPanel)
        return;
    // Updates that came since the last frame's update are ranked before they are shown.
    LayoutIfChanged();
    const bool shortPanel = &panel == m_shortPanel;
    // The stamped controls lie at the left list. With the lists at 20 and 420, dx is 0 for the
    // left and 400 for the right.
    const int dx = panel.GetLeft() - m_longPanel->GetLeft();
    const int longPosition = m_scrollBar0 ? m_scrollBar0->GetPosition() : 0;
    const int shortMax = m_scrollBar1 ? m_scrollBar1->GetMax() : 0;
    const int shortPosition = m_scrollBar1 ? m_scrollBar1->GetPosition() : 0;
    m_painter->ClipTo(panel.GetLeft(), panel.GetTop(), panel.GetWidth(), panel.GetHeight());
    // For the right list, take 40 rows of 30, a panel 300 high and a range of 900. At position 0
    // the last row (top 1170) lands at 900 - 1170 - 30 + 300 = 0, and the first at 1170, below the
    // panel.
    for (const TopStockRow& row : m_rows) {
        // The right list stands the ranking on its head: the last row at its top.
        const int top = shortPanel ? (shortMax - shortPosition) - row.top - row.height + panel.GetHeight() : row.top - longPosition;
        // Rows partly inside the panel are still drawn and cut by the clip.
        if (top + row.height < 0 || top > panel.GetHeight())
            continue;
        if (m_numLabel) {
            const int barHeight = m_numLabel->GetHeight() / 2;
            m_painter->SetColor(row.colour);
            m_painter->FillRect(static_cast<float>(m_numLabel->GetLeft() + dx),
                static_cast<float>(panel.GetTop() + top + (row.height - barHeight) / 2),
                static_cast<float>(static_cast<int>(row.barWidth)), static_cast<float>(barHeight));
        }
        const std::string rate = row.changeText + "(" + row.percentText + ")";
        const std::string name = " " + row.name;
        const auto stamp = [this, dx, top](VC_Control* control, const std::string* caption, const ColorF* colour) {
            if (control)
                m_painter->Stamp(*control, control->GetLeft() + dx, control->GetTop() + top, caption, colour);
        };
        stamp(m_rateLabel, &rate, &row.colour);
        stamp(m_nameLabel, &name, nullptr);
        stamp(m_numLabel, &row.percentText, nullptr);
        stamp(m_linePanel, nullptr, nullptr);
    }
}

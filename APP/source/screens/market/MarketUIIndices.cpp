// The market overview's index streams (the quote lines and mini charts of the two indices, the
// stocks that added most points to each index and took most from it), the institutional figures
// and the buttons beside them.
#include "screens/market/MarketUI.h"

#include "data/ChipsRecords.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/market/MarketHostedScreens.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenHubs.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

const ColorF kRise { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kFall { 0.192f, 0.663f, 0.192f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };
constexpr int kRowsShown = 5;
const char* const kMarketKeys[] = { "Y9999", "X9999", "Z9999" };
// The exchange index whose institutional rows the page shows.
constexpr int kMarketSymbolText = 3002;
constexpr int kFiguresDayText = 1250;
// What an institutional label shows without a figure (the layout's caption).
const char* const kNoFigure = "--";

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

// A signed figure in the colour of the sign it shows: a net sell reads "-34.62億" in green, so that
// it is not taken for a buy by a reader who cannot tell the colours, and one that shows as zero is
// white without a sign.
void ShowSigned(VC_Label* label, std::string text)
{
    if (!label)
        return;
    const char sign = text.empty() ? ' ' : text.front();
    if (sign == '+')
        text.erase(0, 1);
    label->SetCaption(text);
    TextStyle font = label->GetFont();
    font.textColor = sign == '+' ? kRise : sign == '-' ? kFall : kEven;
    label->SetFont(font);
}

// An institutional net buy or sell in millions as an amount.
void ShowAmount(VC_Label* label, double millions)
{
    std::string text;
    FormatAmountWithUnit(std::isfinite(millions) ? millions * 1000000.0 : 0.0, text, 2, true);
    ShowSigned(label, std::move(text));
}

// The date of the institutional figures without its year; a month and day of four digits read as
// "MM/DD".
std::string UpdateDateText(const std::string& date)
{
    const std::string tail = date.size() >= 4 ? date.substr(4) : std::string();
    const bool digits = tail.size() == 4 && tail.find_first_not_of("0123456789") == std::string::npos;
    return digits ? tail.substr(0, 2) + "/" + tail.substr(2) : tail;
}

} // namespace

void MarketUI::OnIndexStreamMessage(const std::string& id)
{
    if (m_charts.ShowIndexQuote(id))
        return;
    for (std::size_t stream = 0; stream < m_contributionIds.size(); ++stream) {
        if (id.empty() || id != m_contributionIds[stream])
            continue;
        // A content that cannot be read (a cut or malformed message) leaves the lists the last
        // one gave: the stream may say nothing more for hours (after the close).
        const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(m_contributionDestinations[stream]);
        TreeNode root;
        if (!record || !JsonDocument(&root).ParseObject(record->content))
            return;
        // The lists come largest first and the panel shows their first five: the rest of the
        // index's members are not read at each message.
        std::vector<ContributionItem> rising, falling;
        for (const auto& [member, list] : { std::pair { "upList", &rising }, std::pair { "downList", &falling } }) {
            for (TreeNode* element = root.FindChild(member); element && list->size() < static_cast<std::size_t>(kRowsShown); element = root.FindNext())
                list->emplace_back().ReadJson(*element);
        }
        m_contributions[stream * 2] = std::move(rising);
        m_contributions[stream * 2 + 1] = std::move(falling);
        return;
    }
}

void MarketUI::ShowInstitutionalFigures()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    // The market's list may hold another index's rows (another screen keyed it meanwhile).
    auto& market = hub->corporateLists[1];
    const RefPtr<GameCenter::CorporateData> row
        = KeyIs(market, GetString(kMarketSymbolText)) ? market.At(0) : RefPtr<GameCenter::CorporateData>();
    std::array<RefPtr<GameCenter::MarketCorporateData>, 3> records;
    std::string tableDay;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i] = hub->marketCorporateList.FindByKey(kMarketKeys[i]);
        if (records[i] && tableDay.empty())
            tableDay = records[i]->date;
    }
    // The panel's figures are of one day, the one the update label names: the index row's, else the
    // table's. A table of another day is not shown beside the row; which is older (the newer day's
    // figures have come out meanwhile) is kept for the replies to ask it again.
    const std::string day = row ? row->date : tableDay;
    const bool tableOfTheDay = tableDay.empty() || tableDay == day;
    m_olderInstitutional = tableOfTheDay ? OlderInstitutional::None
        : tableDay < day                 ? OlderInstitutional::Table
                                         : OlderInstitutional::IndexRow;
    if (row) {
        const long long net = static_cast<long long>(row->column26);
        ShowSigned(m_corporateLabel, (net > 0 ? "+" : "") + std::to_string(net));
        if (m_marginLabel)
            m_marginLabel->SetCaption(row->column32 > 0 ? std::to_string(row->column32) : std::string("-"));
        if (m_financingLabel) {
            char text[32];
            std::snprintf(text, sizeof text, "%.02f", row->column33 / 100000);
            m_financingLabel->SetCaption(row->column33 > 0 ? std::string(text) : std::string("-"));
        }
    }
    if (m_updateLabel && day.size() >= 4)
        m_updateLabel->SetCaption(UpdateDateText(day) + m_updateLabel->GetHint());
    VC_Label* const labels[] = { m_foreignLabel, m_trustLabel, m_selfLabel };
    // The three investors' figures name their day; no live mark stands over another day's.
    m_institutionalDay = tableOfTheDay ? tableDay : std::string();
    if (m_figuresDayLabel)
        m_figuresDayLabel->SetCaption(
            m_institutionalDay.size() >= 4 ? GetString(kFiguresDayText, UpdateDateText(m_institutionalDay)) : std::string());
    if (m_realTimeLabels[3] && !InstitutionalFiguresOfToday())
        m_realTimeLabels[3]->SetCaption({});
    if (!tableOfTheDay) {
        // Without a figure: the layout's "--", uncoloured.
        for (VC_Label* label : { m_foreignLabel, m_trustLabel, m_selfLabel, m_sumLabel }) {
            if (label)
                label->SetCaption(kNoFigure);
            SetTextColor(label, kEven);
        }
        return;
    }
    double sum = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i])
            continue;
        ShowAmount(labels[i], records[i]->value3);
        sum += records[i]->value3;
    }
    ShowAmount(m_sumLabel, sum);
}

void MarketUI::OnContributionTabClicked(VC_Control* button)
{
    for (VC_Button* tab : m_contributionButtons) {
        if (tab)
            tab->SetDown(tab == button);
    }
}

void MarketUI::DrawContributionPanel(VC_Control& panel)
{
    if (IsOutsideMainFrameContent(*this, panel) || !m_lineTemplate || !m_rankTemplate || !m_nameTemplate || !m_pointTemplate)
        return;
    int stream = -1;
    if (m_contributionButtons[0] && m_contributionButtons[0]->IsDown())
        stream = 0;
    else if (m_contributionButtons[1] && m_contributionButtons[1]->IsDown())
        stream = 1;
    if (stream < 0)
        return;
    const int step = m_lineTemplate->GetTop() - panel.GetTop();
    ChartPainter& painter = *m_painter;
    for (int column = 0; column < 2; ++column) {
        const std::vector<ContributionItem>& items = m_contributions[static_cast<std::size_t>(stream * 2 + column)];
        const int shift = column == 0 ? 0 : panel.GetWidth() / 2;
        for (int k = 0; k < kRowsShown && k < static_cast<int>(items.size()); ++k) {
            const ContributionItem& item = items[static_cast<std::size_t>(k)];
            const int y = k * step;
            const std::string rank = std::to_string(k + 1);
            painter.Stamp(*m_rankTemplate, m_rankTemplate->GetLeft() + shift, m_rankTemplate->GetTop() + y, &rank, nullptr);
            const std::string name = item.name + " " + item.symbol;
            painter.Stamp(*m_nameTemplate, m_nameTemplate->GetLeft() + shift, m_nameTemplate->GetTop() + y, &name, nullptr);
            painter.Stamp(*m_pointTemplate, m_pointTemplate->GetLeft() + shift, m_pointTemplate->GetTop() + y, &item.pointText,
                column == 0 ? &kRise : &kFall);
            painter.Stamp(*m_lineTemplate, m_lineTemplate->GetLeft(), m_lineTemplate->GetTop() + y, nullptr, nullptr);
        }
    }
}

void MarketUI::OnContributionPanelDown(VC_Control& panel, int x, int y)
{
    int stream = -1;
    if (m_contributionButtons[0] && m_contributionButtons[0]->IsDown())
        stream = 0;
    else if (m_contributionButtons[1] && m_contributionButtons[1]->IsDown())
        stream = 1;
    if (stream < 0)
        return;
    const int rowHeight = panel.GetHeight() / kRowsShown;
    const int half = panel.GetWidth() / 2;
    for (int k = 0; k < kRowsShown; ++k) {
        if (y < k * rowHeight || y > (k + 1) * rowHeight)
            continue;
        int column = -1;
        if (x >= 0 && x <= half)
            column = 0;
        else if (x > half && x <= 2 * half)
            column = 1;
        if (column < 0)
            continue;
        const std::vector<ContributionItem>& items = m_contributions[static_cast<std::size_t>(stream * 2 + column)];
        if (k < static_cast<int>(items.size())) {
            if (MainFrameHost* frame = Frame())
                frame->OpenStock(items[static_cast<std::size_t>(k)].symbol, {}, {}, {});
        }
        return;
    }
}

void MarketUI::OnViewContributionClicked()
{
    if (!m_contributionScreen) {
        m_contributionScreen = CreateContributionScreen();
        if (!m_contributionScreen || !m_contributionScreen->Open(false)) {
            m_contributionScreen = nullptr;
            return;
        }
    }
    m_contributionScreen->DoModal(true);
}

void MarketUI::OnInfoClicked(VC_Control* button)
{
    if (!button)
        return;
    int id = 0;
    ExtractInt(button->GetHint(), id);
    if (MainFrameHost* frame = Frame())
        frame->ShowWarningPage({ GetString(id) });
}

void MarketUI::OnTrackClicked()
{
    if (GameCenter* hub = CurrentHub())
        hub->legalRankingTable.Update([](LegalRankingTable& table) { table.Clear(); });
    if (MainFrameHost* frame = Frame())
        frame->OpenRankingPage(1, GetClassName());
}

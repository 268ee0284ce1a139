/*
 * Loads the lecturer's bonds in steps, each started by the reply to the one before: token, overall
 * document, quotes, rows. Replies set a countdown or the quote poll, and Update sends most
 * requests when these run out. The first quote reply builds the rows; later ones change them in
 * place, unless a new document has come in between, which has them made again. The painting
 * helpers at the end draw into the list with shared controls used as stamps. OnEvent ignores
 * everything while the page is hidden, so each showing must start the steps again through
 * ShowLecturerPage.
 */
#include "screens/convertible/LecturerBondPage.h"

#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/MatchCopies.h"
#include "data/QuoteRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Panel.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>
#include <set>
#include <utility>

namespace {

constexpr int kToolbarButtons = 13;
// Above zero on purpose: Update takes a countdown of 0 as switched off, so "at once" has to be a
// tiny delay that the next frame uses up.
constexpr float kNextFrame = 0.001f;
constexpr float kQuoteDelay = 0.1f;
constexpr int kMarketDataToken = 1;
constexpr int kPriceFormat = 9;
constexpr int kSlashDate = 105;
// The length of a date such as 2024-11-15; the same date without dashes has the eight characters
// of the next constant.
constexpr std::size_t kFullDateLength = 10;
constexpr std::size_t kEightDigitDate = 8;

// The date three months after year-month-day, the day kept.
void AddThreeMonths(int& year, int& month)
{
    // For months 1 to 12 the sum is at most 15, so one wrap is enough: November gives 14, which
    // becomes February of the next year.
    month += 3;
    if (month > 12) {
        month -= 12;
        ++year;
    }
}

void SetTextColour(VC_Label* label, const ColorF& colour)
{
    // The whole style is read, changed in one field and set again, so the label's other font
    // settings stay.
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

} // namespace

LecturerBondPage::LecturerBondPage() = default;

LecturerBondPage::~LecturerBondPage() = default;

std::string LecturerBondPage::QuoteBody(const std::vector<std::pair<std::string, std::string>>& bondsAndStocks)
{
    std::string bonds;
    std::string stocks;
    // Several bonds can share a stock. The pairs (11011, 1101) and (11012, 1101) give
    // "11011","11012","1101", the stock once.
    std::set<std::string> met;
    for (const auto& [bond, stock] : bondsAndStocks) {
        bonds += (bonds.empty() ? "\"" : ",\"") + bond + "\"";
        if (met.insert(stock).second)
            stocks += (stocks.empty() ? "\"" : ",\"") + stock + "\"";
    }
    // Without pairs this would read [,], so BuildQuoteRequest turns back before calling it with
    // none.
    return "{\"symbols\":[" + bonds + "," + stocks + "]}";
}

void LecturerBondPage::OnCreate(UICreateContext& context)
{
    ConvertibleBondUI::OnCreate(context);
    starLabel = BindControlAs<VC_Label>(*this, "StarLabel");
    stopButton = BindControl(*this, "StopButton");
    exportButton = BindControlAs<VC_Button>(*this, "ExportButton");
    OnControlClick(exportButton, [this](VC_Control* button) { ToggleCellColours(button); });
    for (VC_Control* stamp : { static_cast<VC_Control*>(starLabel), stopButton, static_cast<VC_Control*>(exportButton) })
        ShowControl(stamp, false);
    // The export button is not among the required controls.
    RefuseWithoutControls({ { "StarLabel", starLabel }, { "StopButton", stopButton }, { "TitlePanel", titlePanel } });
}

bool LecturerBondPage::ShowLecturerPage()
{
    ShowAsListPage(kToolbarButtons);
    // Countdowns left from an earlier showing are dropped, so none of them sends a request in the
    // middle of the new start.
    quotePoll.Stop();
    quoteRestartDelay = 0;
    overallDelay = 0;
    secondaryDelay = 0;
    SetSearchTextQuietly({});
    ShowControl(suggestionList, false);
    ShowControl(addButton, true);
    ShowControl(noDataLabel, false);
    GameCenter* hub = Hub();
    if (!hub)
        return false;
    // Without a token the load goes on from EventLecturerTokenReady. With one, nothing is armed
    // here: overallDelay stays 0 and the caller has to start the document step.
    if (hub->lecturerLogicToken.Get().empty()) {
        hub->RequestLecturerLogicAuth(GetClassName());
        return false;
    }
    return true;
}

void LecturerBondPage::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    GameCenter* hub = Hub();
    // A one-shot countdown: it acts in the frame that takes it to 0 or below and then rests until
    // it is set again.
    if (overallDelay > 0) {
        overallDelay -= seconds;
        if (overallDelay <= 0 && hub) {
            // Records already held by the hub are used as they are, and only an empty list is
            // asked for.
            if (hub->lecturerBondList.Count() > 0)
                BuildQuoteRequest();
            else
                hub->RequestLecturerOverall(GetClassName(), true);
        }
    }
    // The bonds' and their stocks' quotes, on loading and every 10 s of the quote hours.
    const GameCenter* main = MainHub();
    // Tick stands before the hub test so that the poll's time runs on in a frame without a hub.
    // Each start of the poll in this code comes with a filled quoteBodyAll, which both requests
    // send.
    if (quotePoll.Tick(seconds, main && main->TradesToday()) && hub) {
        hub->RequestMatch(quoteBodyAll, 0, false, GetClassName());
        hub->RequestBest5(quoteBodyAll, GetClassName(), false);
    }
}

void LecturerBondPage::OnEvent(const UiMessage& message, bool& handled)
{
    // This return also keeps the event from ConvertibleBondUI, as the call to it stands at the
    // end.
    if (!IsVisible())
        return;
    GameCenter* hub = Hub();
    // 0 is success and 401 a refused token; every other value is handled as a refusal to be tried
    // again.
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventMatchReady:
    case EventBest5Ready:
        if (error == 0) {
            (message.id == EventMatchReady ? quoteRetry : best5Retry).Answered();
            if (message.id == EventBest5Ready) {
                ApplyBest5();
            } else if (rows.empty()) {
                // Rows built now already come from the newest document, so a renewal still pending
                // is done with.
                rowsToRenew = false;
                // The map has to be filled before the rows are made, because MakeLecturerRow takes
                // each row's first quotes from it.
                BuildMatchTextMap();
                BuildRowsFromQuotes();
            } else if (std::exchange(rowsToRenew, false)) {
                BuildMatchTextMap();
                RebuildRowsFromDocument();
            } else {
                // The usual case: same document, rows kept, only their quotes replaced.
                ApplyMatchToRows();
            }
        } else if (error == 401) {
            // Only an empty page has to wait for the token; with rows up, the poll's next round
            // asks again by itself.
            quotesAwaitToken = rows.empty();
            if (hub)
                hub->RenewRefusedToken(kMarketDataToken, GetClassName());
        } else if (message.id == EventMatchReady) {
            // Refused first quotes leave no row, and outside the quote hours no round asks again:
            // they are asked again at the pace. The first refusal of a run is told, not each one.
            if (quoteRetry.Fresh())
                ShowErrorCode(error);
            // The pause is used only while there are no rows. With rows the running cycle is left
            // alone.
            const float pause = quoteRetry.Refused();
            if (rows.empty() && !quoteBodyAll.empty())
                quotePoll.StartWithin(pause);
        } else {
            // The best five go again with the next quotes; a run of refusals is told once.
            if (best5Retry.Fresh())
                ShowErrorCode(error);
            best5Retry.Refused();
        }
        break;
    // With an error the condition stops before the exchange, so quotesAwaitToken stays set and a
    // later good token still asks for the quotes.
    case EventAuthTokenReady:
        // The first quotes refused for want of a token leave no rows: the new token asks again.
        if (error == 0 && std::exchange(quotesAwaitToken, false) && rows.empty() && !quoteBodyAll.empty())
            quotePoll.Start(kQuoteDelay);
        break;
    case EventLecturerTokenReady:
        // Update then decides whether the document has to be requested or the hub already holds
        // it.
        if (error == 0)
            overallDelay = kNextFrame;
        break;
    case EventLecturerOverallReady:
        if (error == 0) {
            listRetry.Answered();
            // The old rows stay up until the new document's quotes arrive. This flag makes that
            // reply rebuild them, where it would otherwise only refresh the old records' rows.
            rowsToRenew = !rows.empty();
            BuildQuoteRequest();
        } else if (error == 401) {
            // The new token's event sets overallDelay, which brings the document step round again.
            if (hub)
                hub->RequestLecturerLogicAuth(GetClassName());
        } else {
            // The document is asked again at the pace; the first refusal of a run is told.
            if (listRetry.Fresh())
                ShowErrorCode(error);
            listRetry.Arm(overallDelay);
        }
        break;
    case EventDailyReset:
        overallDelay = kNextFrame;
        // Cleared before the base class gets the same event below.
        for (const auto& row : rows)
            row->stockSubscriptionId.clear();
        break;
    default:
        break;
    }
    // The switch leaves the handled flag untouched, so the base class gets each event as it came
    // in.
    ConvertibleBondUI::OnEvent(message, handled);
}

std::vector<RefPtr<GameCenter::ConvertibleBond_ZP>> LecturerBondPage::LecturerRecords() const
{
    // Counted references keep the records alive for the caller even if the hub's list lets go of
    // them meanwhile.
    std::vector<RefPtr<GameCenter::ConvertibleBond_ZP>> records;
    GameCenter* hub = Hub();
    if (!hub)
        return records;
    for (int i = 0; i < hub->lecturerBondList.Count(); ++i) {
        // Empty places in the list are skipped, so callers can use each record without a null
        // test.
        if (RefPtr<GameCenter::ConvertibleBond_ZP> record = hub->lecturerBondList.At(static_cast<std::size_t>(i)))
            records.push_back(std::move(record));
    }
    return records;
}

void LecturerBondPage::BuildLecturerRows()
{
    ClearRows();
    // The clock is read once, so all rows are judged against the same moment.
    std::tm now {};
    GetTaiwanLocalTime(now);
    const auto records = LecturerRecords();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A refused record still uses up its number: if the second of three has no stock, the ids
        // are 0 and 2. Sorting by id needs only their order, not an unbroken run.
        if (auto row = MakeLecturerRow(*records[i], static_cast<int>(i), now, false)) {
            // Must come before the move, which leaves the local pointer empty.
            OnRowQuoted(*row);
            rows.push_back(std::move(row));
        }
    }
}

void LecturerBondPage::BuildQuoteRequest()
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& record : LecturerRecords())
        pairs.emplace_back(record->key, record->text3);
    if (pairs.empty()) {
        // Nothing to quote: the body would not be JSON. The page says so at once.
        quoteBodyAll.clear();
        quotePoll.Stop();
        ClearRows();
        LayoutRows();
        return;
    }
    // The body is set before the poll starts, as the poll's requests read it when they leave.
    quoteBodyAll = QuoteBody(pairs);
    quotePoll.Start(kQuoteDelay);
}

void LecturerBondPage::BuildMatchTextMap()
{
    GameCenter* hub = Hub();
    // Without a hub the map is emptied, so rows made next carry no quotes from an earlier reply.
    matchTexts = hub ? MatchTexts(hub->matchLists[0]) : std::map<std::string, std::string> {};
}

std::unique_ptr<CBRow> LecturerBondPage::MakeLecturerRow(const GameCenter::ConvertibleBond_ZP& record, int id,
    const std::tm& now, bool forSignal) const
{
    if (record.key.empty())
        return nullptr;
    // The cast gives null both for a stock that is not found and for an entry of another type, and
    // either way the record gets no row.
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(record.text3));
    if (!stock)
        return nullptr;
    auto row = std::make_unique<CBRow>();
    row->id = id;
    row->code = record.key;
    row->name = record.text2;
    row->nameAndCode = record.text2 + "\n" + record.key;
    row->stockId = record.text3;
    row->stockName = record.text4;
    row->stockClassification = stock->Classification;
    row->zpText10054 = record.text5;
    row->issuePrice = record.value6;
    row->premiumRate = record.value8;
    row->conversionPrice = record.value9;
    row->lastClose = record.value14;
    row->zpFloat10038 = record.value15;
    row->stockVolume = record.int16;
    row->zpInt10040 = record.int17;
    row->zpFloat10041 = record.value18;
    row->zpFloat10043 = record.value20;
    row->zpInt10044 = record.int21;
    row->zpFloat10045 = record.value22;
    row->zpInt10046 = record.int23;
    row->zpInt10047 = record.int24;
    row->zpInt10048 = record.int25;
    row->zpInt10049 = record.int26;
    row->zpFloat10050 = record.value27;
    row->zpFlag10066 = record.flag31;
    row->zpFlag10067 = record.flag32;
    row->zpFloat10069 = record.value34;
    row->zpFloat10070 = record.value35;
    // Not subscribed here: strategy 4 only asks whether the stock has a stock future.
    row->futureDestination = stock->CommodityCode;
    std::tm current = now;
    if (!forSignal) {
        row->zpFloat10068 = record.value33;
        row->receiveDate = record.text10;
        row->effectiveDate = record.text11;
        row->listingDate = record.text12;
        // date36 goes before date13 whenever it is filled.
        row->expiryDate = record.date36.empty() ? record.date13 : record.date36;
        // 20270315 becomes 2027-03-15. In this form the order as text, which the expiry sort uses,
        // is also the order in time.
        if (row->expiryDate.size() == kEightDigitDate)
            row->expiryDate = row->expiryDate.substr(0, 4) + "-" + row->expiryDate.substr(4, 2) + "-" + row->expiryDate.substr(6);
        int year = 0;
        int month = 0;
        int day = 0;
        // A listing date that is too short or can't be read leaves the listing flags and value
        // 10041 untouched.
        if (row->listingDate.size() >= kFullDateLength
            && std::sscanf(row->listingDate.c_str(), "%4d-%2d-%2d", &year, &month, &day) == 3) {
            // A listing on 2024-11-15 gives a period end of 2025-02-15.
            AddThreeMonths(year, month);
            std::tm listing {};
            std::tm periodEnd {};
            ExtractDateTime(row->listingDate, listing);
            ExtractDateTime(GetString(kSlashDate, year, month, day), periodEnd);
            const bool afterPeriod = DiffTime(current, periodEnd) > 0;
            const bool fromListing = DiffTime(current, listing) >= 0;
            // Value 10041 counts only once the period is over, so it is also zeroed before the
            // listing day.
            if (!afterPeriod)
                row->zpFloat10041 = 0;
            row->listed = fromListing;
            row->periodActive = fromListing && !afterPeriod;
        }
    }
    // A conversion price of 50 gives 2 shares; a price of 0 gives 0 and is never divided by.
    row->sharesPer100 = row->conversionPrice > 0 ? 100 / row->conversionPrice : 0;
    row->codeEndsInOne = CodeEndsInOne(row->code);
    if (const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(GetConvertibleBondTable().FindByKey(row->code))) {
        // Replaces the value taken from the record above, which stays only for a bond missing from
        // this table.
        row->zpFloat10045 = bond->volume5Davg;
        row->stopConversionBegin = bond->startStopingConversion;
        row->stopConversionEnd = bond->endStopingConversion;
        if (!forSignal && !row->stopConversionBegin.empty() && !row->stopConversionEnd.empty()) {
            std::tm begin {};
            std::tm end {};
            ExtractDateTime(row->stopConversionBegin, begin);
            ExtractDateTime(row->stopConversionEnd, end);
            // Both ends belong to the stop. It can only switch the band on, so an active listing
            // period is kept outside the stop's dates.
            if (DiffTime(current, begin) >= 0 && DiffTime(current, end) <= 0)
                row->periodActive = true;
        }
    }
    if (const auto text = matchTexts.find(row->stockId); text != matchTexts.end())
        row->ApplyStockText(text->second);
    if (const auto text = matchTexts.find(row->code); text != matchTexts.end())
        row->ApplyBondText(text->second, true);
    // Comes after the fields and quotes are filled in, and ApplyMatchToRows repeats it after each
    // refresh.
    row->BuildMarks();
    return row;
}

void LecturerBondPage::ApplyMatchToRows()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::map<std::string, std::string> texts = MatchTexts(hub->matchLists[0]);
    std::vector<std::string> triples;
    for (const auto& row : rows) {
        // A code missing from the reply keeps the row's earlier quotes.
        if (const auto text = texts.find(row->stockId); text != texts.end())
            row->ApplyStockText(text->second);
        if (const auto text = texts.find(row->code); text != texts.end())
            row->ApplyBondText(text->second, false);
        row->BuildMarks();
        OnRowQuoted(*row);
        // Three cells for each row: stock, bond and bond price, with "-" for a price that is not
        // above 0.
        triples.insert(triples.end(),
            { row->stockId, row->code, row->bondPrice > 0 ? GetString(kPriceFormat, row->bondPrice) : std::string("-") });
    }
    if (stockList && stockList->IsVisible())
        stockList->SetCellValues(triples);
}

void LecturerBondPage::ApplyBest5()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    for (const auto& row : rows) {
        // Looked up by the bond's code only; a bond without an entry keeps its last best five.
        if (RefPtr<GameCenter::StockBest5> best5 = hub->best5List.FindByKey(row->code))
            row->ApplyQuoteLists(best5->depthBuy, best5->depthSell);
    }
}

void LecturerBondPage::SetSortColumn(int column)
{
    if (column == sortColumn) {
        // Clicks on one column run through 0, 1, 2 and back to 0, where 2 is the build order.
        sortState = (sortState + 1) % 3;
    } else {
        sortColumn = column;
        sortState = 0;
    }
    SortRows();
}

void LecturerBondPage::ToggleCellColours(VC_Control* control)
{
    auto* button = dynamic_cast<VC_Button*>(control);
    if (!button)
        return;
    // A hint of fewer than two captions reads the missing one as empty.
    const TextSplitter pieces(button->GetHint(), ',');
    const auto piece = [&pieces](std::size_t i) { return i < pieces.Pieces().size() ? pieces.Pieces()[i] : std::string(); };
    // Button up means black background, white text and first caption, in line with cellColour's
    // starting white; button down swaps all three.
    const bool dark = !button->IsDown();
    button->SetCaption(piece(dark ? 0 : 1));
    if (auto* panel = dynamic_cast<VC_Panel*>(listPanel))
        panel->SetColor(dark ? ColorF { 0, 0, 0, 1 } : ColorF { 1, 1, 1, 1 });
    // Texts painted from now on use it; nothing is repainted here.
    cellColour = dark ? ColorF { 1, 1, 1, 1 } : ColorF { 0, 0, 0, 1 };
}

void LecturerBondPage::FillRowBand(const CBRow& row, int top, const ColorF& colour) const
{
    if (!itemListPanel || !nameLabel)
        return;
    Canvas& canvas = itemListPanel->GetCanvas();
    // FillRowBand moves and recolours the canvas's own pen, so position and colour are put back
    // for whatever is drawn next.
    const int penX = canvas.penX;
    const int penY = canvas.penY;
    const ColorF pen = canvas.penColor;
    canvas.penColor = colour;
    // The band starts at the name label's height within the panel: label top 60, panel top 40 and
    // a row offset of 90 give 110.
    canvas.MoveTo(0, nameLabel->GetTop() - itemListPanel->GetTop() + top);
    canvas.FillRect(itemListPanel->GetWidth(), row.height);
    canvas.penColor = pen;
    canvas.penX = penX;
    canvas.penY = penY;
}

void LecturerBondPage::PaintStamp(VC_Control* stamp, const VC_Label* title, int top, const std::string& caption)
{
    if (!stamp || !title)
        return;
    // One control serves every row: it takes the column's place and width, then is painted moved
    // down by the row's offset. A stamp that is not a label keeps its own caption.
    stamp->SetLeft(title->GetLeft());
    stamp->SetWidth(title->GetWidth());
    if (auto* label = dynamic_cast<VC_Label*>(stamp))
        label->SetCaption(caption);
    PaintMoved(stamp, 0, top);
}

void LecturerBondPage::PaintText(VC_Label* stamp, const VC_Label* title, int top, const std::string& caption)
{
    PaintText(stamp, title, top, caption, cellColour);
}

void LecturerBondPage::PaintText(VC_Label* stamp, const VC_Label* title, int top, const std::string& caption,
    const ColorF& colour)
{
    if (!stamp)
        return;
    // The colour has to be set before PaintStamp, which paints at once. It stays on the label, so
    // each call sets it anew.
    SetTextColour(stamp, colour);
    PaintStamp(stamp, title, top, caption);
}

void LecturerBondPage::PaintTitles(int count)
{
    for (int i = 0; i < count && i < kColumnCount; ++i) {
        VC_Label* title = titleLabels[static_cast<std::size_t>(i)];
        if (!title)
            continue;
        // In state 2 the rows are in build order, so no title carries the arrow.
        if (i == sortColumn && sortState < 2 && arrowButton)
            PaintTitleWithArrow(title, arrowButton, 0);
        else
            title->Paint();
    }
}

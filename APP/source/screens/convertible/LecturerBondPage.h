#pragma once
// What the lecturer's two bond pages share: the lecturer service's token and "overall" document,
// one quote body of every bond and stock of that document sent to the match and best-five requests
// (again every 10 s in the trading hours of a trading day), the rows made from the document's
// records, the marks and stop stamps, the export button's colour swap and the three-state column
// sort (first direction, other direction, build order). ConvertibleBondZPUI and
// ConvertibleBondZPStgUI derive from it and draw, sort and filter their own columns. Main thread
// only.
#include "data/GameCenter.h"
#include "Plinth/display/ColorF.h"
#include "screens/convertible/ConvertibleBondUI.h"
#include "shell/SessionPoll.h"

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class LecturerBondPage : public ConvertibleBondUI {
public:
    static constexpr float kQuoteCycle = 10.0f;

    LecturerBondPage();
    ~LecturerBondPage() override;

    // The body {"symbols":[bonds,stocks]}: every bond code in order, then each stock id once in the
    // order first met. Both parts are always written with the comma between them.
    static std::string QuoteBody(const std::vector<std::pair<std::string, std::string>>& bondsAndStocks);
    // Builds the quote body from the hub's lecturer records; the requests leave 0.1 s later.
    void BuildQuoteRequest() override;
    // The same column again: first direction, other direction, build order; another column starts
    // with the first direction.
    void SetSortColumn(int column) override;
    void BuildMatchTextMap();
    void ApplyMatchToRows();
    void ApplyBest5();
    // The export button's click: its captions from its hint "first,second", the list's background
    // and the cells' text colour swapped by its down state.
    void ToggleCellColours(VC_Control* button);

    const std::string& GetQuoteBody() const { return quoteBodyAll; }
    float GetQuoteRequestDelay() const { return quotePoll.Countdown(); }
    float GetOverallDelay() const { return overallDelay; }
    const ColorF& GetCellColour() const { return cellColour; }

protected:
    void OnCreate(UICreateContext& context) override;
    // The lecturer step and the quote cycle; ConvertibleBondUI's stream subscriptions do not run.
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    bool RowsComeFromBondTable() const override { return false; }
    // The page's rows once the first quote reply is in.
    virtual void BuildRowsFromQuotes() = 0;
    // The rows made again from a new overall document at its first quote reply, the trader's sort,
    // strategy and tab kept.
    virtual void RebuildRowsFromDocument() = 0;

    // The main frame set up for the page, the countdowns stopped and the search emptied; true with
    // a lecturer token, else the token is asked for.
    bool ShowLecturerPage();
    // A row of a lecturer record: null without a code or when the stock table lacks its stock. A
    // signal's row (forSignal) leaves out the dates, the listing period and value 10068.
    std::unique_ptr<CBRow> MakeLecturerRow(const GameCenter::ConvertibleBond_ZP& record, int id, const std::tm& now,
        bool forSignal) const;
    // The rows of the lecturer records, in list order, each through OnRowQuoted (the row's id its
    // record's place in the list).
    void BuildLecturerRows();
    // The lecturer records as counted references, in list order.
    std::vector<RefPtr<GameCenter::ConvertibleBond_ZP>> LecturerRecords() const;
    // The translucent band of a row inside its listing or stop period, and the veil of a signal.
    void FillRowBand(const CBRow& row, int top, const ColorF& colour) const;
    // Paints a stamp with a caption at the title label's place, moved down by top.
    void PaintStamp(VC_Control* stamp, const VC_Label* title, int top, const std::string& caption);
    // The same in the cells' colour or the given one.
    void PaintText(VC_Label* stamp, const VC_Label* title, int top, const std::string& caption);
    void PaintText(VC_Label* stamp, const VC_Label* title, int top, const std::string& caption, const ColorF& colour);
    // The title labels and the sort arrow over the first `count` columns.
    void PaintTitles(int count);

    VC_Label* starLabel { nullptr };
    VC_Control* stopButton { nullptr };
    VC_Button* exportButton { nullptr };
    ColorF cellColour { 1, 1, 1, 1 };
    float overallDelay { 0 };
    // The quotes' poll, through the quote hours from the pre-opening orders to 13:35.
    SessionPoll quotePoll { kQuoteCycle, 8, 30, 13, 35 };
    std::string quoteBodyAll;
    // Refused best-five replies, told once a run.
    RetryPause best5Retry;
};

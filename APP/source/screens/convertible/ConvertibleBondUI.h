#pragma once
// The page of every convertible bond of the bond table ("convertible.txt"): one row per unexpired
// bond whose stock the stock table lists, with the live quote of the bond and of its stock, the
// parity, the terms and dates, sortable column titles and a search by code or name. Its second
// type tab shows the frame's stock list with the bonds' stocks instead, beside the analysis tabs.
//
// Quotes: each showing queues every bond code; the codes go out in batched match requests (mode 4)
// and the first reply builds the rows. Rows inside the view subscribe their stock on the stock
// stream; each stock quote queues the row's bond 0.1 s later. The lecturer pages derive from this
// class and reuse its rows, drawing, sorting and search through the protected operations.
// Main thread only.
#include "screens/convertible/BondListPage.h"
#include "screens/convertible/CBRow.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VC_Button;
class VC_Edit;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class ConvertibleBondUI : public BondListPage {
public:
    static constexpr int kColumnCount = 19;
    // Rows whose stock quote has not come this long after subscribing subscribe again.
    static constexpr float kStaleSeconds = 10.0f;
    static constexpr float kMatchDelay = 0.1f;
    static constexpr int kNewBadgeRows = 10;

    ConvertibleBondUI();
    ~ConvertibleBondUI() override;

    std::string GetClassName() const override { return "ConvertibleBondUI"; }
    UI* CreateInstance() const override { return new ConvertibleBondUI(); }
    std::string GetLayoutFileName() const override { return "ui/convertibleui.xml"; }
    void FitToMainFrame() override;
    // The analysis tabs exist only on the stock tab.
    void BuildTabs(int productMode) override;
    void OnEnter() override { }

    virtual int HitTestColumn(int x, int y) const;
    virtual void BuildRows();
    virtual void OnRowQuoted(CBRow& row) { (void)row; }
    virtual void SortRows();
    virtual void BuildQuoteRequest();
    virtual void OnRowClicked(int x, int y);
    virtual void DrawRows();
    void SelectTypeTab(VC_Control* button) override;
    virtual void SetSortColumn(int column);
    virtual void UpdateSearchList();

    // The rows in display order, and the row at a window point (null on the titles or past the rows).
    const std::vector<std::unique_ptr<CBRow>>& GetRows() const { return rows; }
    CBRow* RowAt(int x, int y) const;
    void OnListPressed(int x, int y);
    void LayoutRows();
    void ClearRows();
    void ScrollToCode(const std::string& code);
    void BuildQuoteTextMap();
    void ApplyMatchQuotes();
    // The row's stock from the subscription hub (the main frame's cached quote when the hub has none).
    void ApplyStockQuote(CBRow& row);
    void ApplyFutureQuote(CBRow& row);

    // The search box.
    void OnSearchEditPressed();
    void OnSearchKeyDown(int key);
    void RunSearch();
    void OnSearchListPressed();

    int GetTypeTab() const { return typeTab; }
    int GetSortColumn() const { return sortColumn; }
    int GetSortState() const { return sortState; }
    float GetQuoteRestartDelay() const { return quoteRestartDelay; }

    // Sorts rows by a column's key: state 0 the first direction (descending, ascending for codes),
    // 1 the other; columns without a key leave the order.
    static void SortByColumn(std::vector<std::unique_ptr<CBRow>>& rows, int column, int state);

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

    // Whether the rows are the bond table's, made anew when the table or the day changes (the
    // lecturer pages' rows are their document's).
    virtual bool RowsComeFromBondTable() const { return true; }
    // Rows of the bond table: a row built from the bond's preset, or null for a bond without a
    // listed stock or past its expiry.
    std::unique_ptr<CBRow> MakeRow(const class ConvertibleBondPreset& bond, int id, const std::tm& now) const;
    // The per-frame subscriptions and quote countdowns of the drawn rows.
    void UpdateRowQuotes(float seconds);
    // Paints one stamp at column's place, moved down by top.
    void PaintCell(VC_Control* stamp, int column, int top, const std::string& caption);
    void DrawRow(CBRow& row, int top);
    void ShowStockTab();
    void SetSearchTextQuietly(const std::string& text);

    VC_Control* titlePanel { nullptr };
    VC_Control* newPanel { nullptr };
    std::array<VC_Label*, kColumnCount> titleLabels {};
    VC_Control* searchButton { nullptr };
    VC_Edit* searchEdit { nullptr };
    VC_Listbox* suggestionList { nullptr };
    float quoteRestartDelay { 0 };
    // The first quotes were refused for want of a token: the new token asks for them again.
    bool quotesAwaitToken { false };
    float secondaryDelay { 0 };
    std::vector<std::unique_ptr<CBRow>> rows;
    CBRow* pressedRow { nullptr };
    int typeTab { 0 };
    int sortColumn { -1 };
    int sortState { 0 };
    bool searchTextQuiet { false };
};

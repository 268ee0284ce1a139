#pragma once
// The listing-stage bond pages: the bonds of one list of the bond logic service, chosen by the
// function buttons on the left (each button's hint is the list's type code), drawn row by row with
// the stock's live price and candle, the bond's price and the columns of the chosen list, sortable
// by the invisible buttons over the titles. The second type tab shows the frame's stock list with
// the bonds' stocks beside the analysis tabs. This class is the page before listing (three lists);
// ConvertibleBondASUI (five) and ConvertibleBondAfterUI (two) change the column plans.
//
// Rows come from the strategy reply once the first quote reply of its bonds arrives; rows inside
// the view subscribe their stock and queue their bond for the batched match requests (20 at once,
// else once a second). The "A104" lists drop rows whose parity leaves their band. Main thread only.
#include "screens/convertible/BondListPage.h"
#include "screens/convertible/CBListingRow.h"
#include "ui/SelectionReplies.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VC_Button;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class ConvertibleBondBeforeUI : public BondListPage {
public:
    static constexpr int kMaxFunctions = 5;
    static constexpr int kMaxSortButtons = 9;
    static constexpr float kQuoteDelay = 0.1f;
    static constexpr float kResortDelay = 0.1f;
    static constexpr float kStaleSeconds = 10.0f;

    // What a sort column orders by: a number or a text of the row; allRows sorts the rows hidden by
    // the parity screens along with the others instead of putting them first.
    struct SortKey {
        std::function<double(const CBListingRow&)> number;
        std::function<const std::string&(const CBListingRow&)> text;
        bool allRows { false };
    };
    static SortKey ByNumber(std::function<double(const CBListingRow&)> number, bool allRows = false)
    {
        return SortKey { std::move(number), {}, allRows };
    }
    static SortKey ByText(std::function<const std::string&(const CBListingRow&)> text, bool allRows = false)
    {
        return SortKey { {}, std::move(text), allRows };
    }

    ConvertibleBondBeforeUI();
    ~ConvertibleBondBeforeUI() override;

    std::string GetClassName() const override { return "ConvertibleBondBeforeUI"; }
    UI* CreateInstance() const override { return new ConvertibleBondBeforeUI(); }
    std::string GetLayoutFileName() const override { return "ui/convertiblebeforeui.xml"; }
    void FitToMainFrame() override;
    void Refresh() override { }
    void OnEnter() override { }

    virtual int GetTypeButtonCount() const { return 3; }
    virtual int GetColumnCount() const { return 7; }
    virtual int DefaultSortColumn() const { return 1; }
    void ResetSort();
    virtual void LayoutColumns();
    void SortRows();
    void DrawRows(VC_Control* panel);
    // The key of a sort column on the current function; none for a column without one.
    virtual std::optional<SortKey> KeyOf(int column) const;

    void OnFuncButton(VC_Control* control);
    void SelectTypeTab(VC_Control* control) override;
    void OnSortButton(VC_Control* control);
    void OnListPressed(int x, int y);
    void OnListReleased(int x, int y);

    void BuildRows();
    void ClearRows();
    void LayoutRows();
    // The shown row at a window point, or null.
    CBListingRow* RowAt(int x, int y) const;
    void BuildQuoteRequest();
    void BuildQuoteTextMap();
    void ApplyMatchQuotes();
    // The row's stock values, parity and live screen (which arms the resort when it hides the row).
    void RefreshStock(CBListingRow& row);
    // The row's stock values only (the main frame's cached quote when the hub has none).
    void RefreshStockValues(CBListingRow& row);

    const std::vector<std::unique_ptr<CBListingRow>>& GetRows() const { return rows; }
    const std::string& GetTypeCode() const { return typeCode; }
    int GetFuncIndex() const { return funcIndex; }
    int GetTypeTab() const { return typeTab; }
    int GetSortColumn() const { return sortColumn; }
    int GetSortState() const { return sortState; }
    float GetStrategyRequestDelay() const { return strategyRequestDelay; }
    float GetResortDelay() const { return resortDelay; }
    // W[n] of the current title strip; 0 for a column it lacks.
    int ColumnWidth(int column) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

    // The cells from column 5 on, from x on.
    virtual void DrawPlanColumns(CBListingRow& row, int x, int top);
    // Whether ContentLabel's text is set to white before each row.
    virtual bool WhitensText() const { return true; }
    // Places sort button `button` over title column `column` from x; the next x.
    int PlaceSortButton(int button, int column, int x);
    // Paints ContentLabel at x over column n, moved down by top; the next x.
    int PaintCell(int column, int x, int top, const std::string& caption, const ColorF* colour);
    std::string MarkText(bool set) const { return set ? "V" : "X"; }
    const ColorF& MarkColour(bool set) const;
    const ColorF& SignColour(double value) const;
    void PlaceArrow();
    void ApplyTitleWidths();
    void UpdateRowQuotes(float seconds);
    void RequestStrategy();

    std::array<VC_Listbox*, kMaxFunctions> titleLists {};
    std::array<VC_Button*, kMaxFunctions> funcButtons {};
    std::array<VC_Button*, kMaxSortButtons> sortButtons {};
    float strategyRequestDelay { 0 };
    // The first quotes were refused for want of a token: the new token asks for them again.
    bool quotesAwaitToken { false };
    float resortDelay { 0 };
    int funcIndex { 0 };
    int typeTab { 0 };
    std::string typeCode;
    // Tags the strategy requests, so that the strategy page's replies (the same event) are left alone.
    SelectionReplies replies;
    std::vector<std::unique_ptr<CBListingRow>> rows;
    CBListingRow* pressedRow { nullptr };
    int sortColumn { -1 };
    int sortState { 2 };
};

#pragma once
// The row builders of the financial report tab: from the data hub's financial lists of one stock
// (candles, quarterly statements and their four-quarter sums, dividends, fund distributions, monthly
// revenue, capital expenditure, basic data) they make the row sets of the nine pages and the cells
// of the list boxes beside the charts. Every builder empties what it makes before it fills it, so a
// rebuild never doubles rows; a builder whose data set is empty leaves its rows empty and marks the
// contents as missing data.
//
// Records are read one locked access at a time through counted references (the lists' At and
// FindByKey), so a reply that refills a list meanwhile is read in whatever state it has at each
// access. Amounts are divided by 100000 before they are stored; ratios are stored as computed.
//
// Main thread only.
#include "screens/report/ReportContents.h"
#include "screens/report/ReportEdition.h"

#include <span>
#include <string>

class GameCenter;

class ReportRowBuilder {
public:
    // symbol: the stock shown; a code that begins with "0" is a fund.
    ReportRowBuilder(GameCenter& hub, std::string symbol, ReportContents& contents,
        ReportEdition edition = ReportEdition::Plain);

    // Every page's rows, in page order.
    void RebuildAllRows();

    // Page 0: monthly revenue with the close of the month, and earnings per share with estimates.
    void BuildIncomeRows();
    void BuildEpsRows();
    // Page 1: dividends by year and by distribution.
    void BuildDividendRows();
    // Page 2: income statement amounts and margins (quarters, four-quarter sums, years).
    void BuildLossRows();
    void BuildProfitRows();
    // Page 3: capital expenditure by year and contract liabilities by quarter.
    void BuildExpendRows();
    void BuildContractRows();
    // Page 4: turnover of receivables and inventory, and revenue with its growth.
    void BuildStockRows();
    void BuildManageRows();
    // Page 5: growth and price-earnings-to-growth, and cash flows.
    void BuildFinanceRows();
    void BuildCashRows();
    // Page 6: debt ratios and book value per share.
    void BuildDebtsRows();
    void BuildNetvalueRows();
    // Page 7: the month's close over the earnings and over the book value per share.
    void BuildPerRows();
    void BuildPbrRows();
    // Page 8: returns on enterprise value (quarters and four-quarter sums).
    void BuildRewardRows();

private:
    bool IsFund() const;
    // The KN edition's revenue per share of each Income row (values[7]) and its sixth cell.
    void AddRevenuePerShare();
    // Empties a page's rows and list cells; false, with the data marked missing, when the stock has no
    // quarterly statements.
    bool ResetStatementRows(int rowSet, int cellList);
    // The statement amounts of the given columns, in the report's unit: a row a quarter, a row for the
    // four quarters to each quarter (marked missing where a quarter lacks the figure when
    // flagIncompleteSums), and the year rows (the year so far first when the newest quarter is not a
    // fourth, then each fourth quarter's sum). An empty statement list marks the data missing.
    void BuildAmountRows(std::span<const int> columns, bool flagIncompleteSums, int quarterSet, int fourQuarterSet,
        int yearSet);
    void DataMissing() { m_contents.dataMissing = true; }
    ReportRows& Rows(int set) { return m_contents.Rows(set); }
    std::vector<std::string>& Cells(int list) { return m_contents.Cells(list); }

    GameCenter& m_hub;
    std::string m_symbol;
    ReportContents& m_contents;
    ReportEdition m_edition;
};

/*
 * Fills the holder, dividend and calendar records from rows whose values are known by position,
 * not by name. Each reader first compares the row's length with kMinColumns and leaves the record
 * untouched when it is too short, so a row is never read past its end; the caller gets no sign of
 * this. Two record types accept two row layouts each and share a private path for what the layouts
 * have in common.
 */
#include "data/HolderRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TreeNode.h"

#include <iterator>

void GameCenter::ETF_DividendData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    ReadColumn(row, 1, column1);
    ReadColumn(row, 3, column3);
    ReadColumn(row, 7, column7);
    // Columns 4, 5 and 6 each pass a second member along with the value, unlike the four columns
    // above.
    ReadColumn(row, 4, column4, column4Empty);
    ReadColumn(row, 6, column6, column6Empty);
    ReadColumn(row, 5, column5, column5Empty);
}

void GameCenter::ETF_ShareHolding::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    // The position in this table is the column number, so the order of the entries matters.
    // Columns 6 to 8 are read apart from it.
    std::string* const texts[] = { &column0, &column1, &column2, &column3, &column4, &column5 };
    for (size_t i = 0; i < std::size(texts); ++i)
        ReadColumn(row, i, *texts[i]);
    ReadColumn(row, 6, column6);
    ReadColumn(row, 7, column7);
    ReadColumn(row, 8, column8);
}

void GameCenter::ShareHolder::ReadJson10016(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    // ReadCommon does not test the length itself, so the check above has to come first.
    ReadCommon(row);
    ReadColumn(row, 4, column4);
    ReadColumn(row, 6, column6);
}

void GameCenter::ShareHolder::ReadJson10020(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadCommon(row);
    // Columns 4 and 6 go to members of their own here, so this layout never overwrites the column4
    // and column6 that ReadJson10016 fills.
    ReadColumn(row, 4, column4B);
    ReadColumn(row, 6, column6B);
}

void GameCenter::ShareHolder::ReadCommon(const TreeNode& row)
{
    ReadColumn(row, 2, column2);
    ReadColumn(row, 1, column1);
    ReadColumn(row, 0, column0);
    // Column 2 is read a second time, into another member; column2 has already taken it above.
    ReadColumn(row, 2, column2Value);
    ReadColumn(row, 3, column3);
    ReadColumn(row, 5, column5);
}

void GameCenter::ShareHoldingDistribution::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    // Every value from its own column: an empty or unreadable column leaves its own value alone and
    // never lends its place to the next column's number (a week without a holder count would show
    // its share total as the count).
    ReadColumn(row, 3, column3);
    ReadColumn(row, 4, column4);
    for (size_t g = 0; g < groupValues.size(); ++g) {
        std::array<float, 3>& group = groupValues[g];
        // The groups lie one after another from column 5, three columns each: group 2, value 1
        // comes from column 5 + 6 + 1 = 12.
        for (size_t i = 0; i < group.size(); ++i)
            ReadColumn(row, 5 + 3 * g + i, group[i]);
    }
}

void GameCenter::ShareHoldingStaking::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    ReadColumn(row, 1, column1);
    ReadColumn(row, 2, column2);
    ReadColumn(row, 3, column3);
    ReadColumn(row, 4, column4);
    ReadColumn(row, 5, column5);
    ReadColumn(row, 6, column6);
    ReadColumn(row, 7, column7);
    ReadColumn(row, 8, column8);
}

void GameCenter::SupervisorData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    int32_t* const values[] = { &column1, &column2, &column3, &column4, &column5 };
    // Column 0 is already taken, so the table is shifted by one: values[0] is column 1 and
    // values[4] is column 5.
    for (size_t i = 0; i < std::size(values); ++i)
        ReadColumn(row, 1 + i, *values[i]);
}

void GameCenter::CalendarData::ReadMarketJson(const TreeNode& row)
{
    ReadTexts(row, { 0, 1, 2, 3, 4, 5 });
}

void GameCenter::CalendarData::ReadJson10036(const TreeNode& row)
{
    // This layout has the first three texts in another order: text1 comes from column 1, text2
    // from column 2 and text3 from column 0. The rest match the market layout.
    ReadTexts(row, { 1, 2, 0, 3, 4, 5 });
}

void GameCenter::CalendarData::ReadTexts(const TreeNode& row, const std::array<size_t, 6>& columns)
{
    if (row.children.size() < kMinColumns)
        return;
    std::string* const texts[] = { &text1, &text2, &text3, &text4, &text5, &text6 };
    // columns[i] is the source column of the text numbered i + 1, not the other way round.
    for (size_t i = 0; i < columns.size(); ++i)
        ReadColumn(row, columns[i], *texts[i]);
}

void GameCenter::StockFundHoldings::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    ReadColumn(row, 1, column1);
    ReadColumn(row, 2, column2);
    ReadColumn(row, 3, column3);
    ReadColumn(row, 4, column4);
    ReadColumn(row, 5, column5);
}

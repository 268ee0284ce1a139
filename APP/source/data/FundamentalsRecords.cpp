#include "data/FundamentalsRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TreeNode.h"

#include <iterator>

namespace {

// A value read with the precision the data set sends it in.
void ReadTypedColumn(const TreeNode& row, size_t k, bool isFloat, double& value, bool& empty)
{
    if (isFloat) {
        float single = static_cast<float>(value);
        ReadColumn(row, k, single, empty);
        value = single;
    } else {
        ReadColumn(row, k, value, empty);
    }
}

} // namespace

void GameCenter::BasicData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    ReadColumn(row, 4, column4);
    ReadColumn(row, 5, column5);
    ReadColumn(row, 6, column6);
    ReadColumn(row, 7, column7);
    ReadColumn(row, 8, column8);
    ReadColumn(row, 9, column9);
    ReadColumn(row, 11, column11);
    ReadColumn(row, 12, column12);
    ReadColumn(row, 13, column13);
    ReadColumn(row, 10, column10);
    ReadColumn(row, 17, column17);
    ReadColumn(row, 19, column19);
    ReadColumn(row, 20, column20);
    ReadColumn(row, 21, column21);
    ReadColumn(row, 22, column22);
    ReadColumn(row, 23, column23);
    ReadColumn(row, 24, column24); // an empty text keeps the default
    ReadColumn(row, 28, column28);
    ReadColumn(row, 29, column29);
}

void GameCenter::CapitalExpenditure::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    ReadColumn(row, 1, column1, column1Empty);
}

void GameCenter::IndicatorData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    ReadColumn(row, 3, column3);
    ReadColumn(row, 4, column4);
    ReadColumn(row, 6, column6);
    int32_t* const from15[] = { &column15, &column16, &column17, &column18, &column19, &column20, &column21 };
    for (size_t i = 0; i < std::size(from15); ++i)
        ReadColumn(row, 15 + i, *from15[i]);
    ReadColumn(row, 30, column30);
    ReadColumn(row, 7, column7);
    ReadColumn(row, 11, column11);
    ReadColumn(row, 12, column12);
    ReadColumn(row, 13, column13);
    ReadColumn(row, 8, column8);
    ReadColumn(row, 9, column9);
    ReadColumn(row, 10, column10);
    ReadColumn(row, 14, column14);
    ReadColumn(row, 29, column29);
    ReadColumn(row, 5, column5);
    int32_t* const from22[] = { &column22, &column23, &column24, &column25, &column26, &column27, &column28 };
    for (size_t i = 0; i < std::size(from22); ++i)
        ReadColumn(row, 22 + i, *from22[i]);
    ReadColumn(row, 31, column31);
    ReadColumn(row, 32, column32); // only rows of 33 columns have it
}

void GameCenter::NetProfileData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    ReadColumn(row, 1, column1);
    ReadColumn(row, 3, column3);
    ReadColumn(row, 4, column4);
    ReadColumn(row, 5, column5);
}

void GameCenter::SeasonDividendData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    for (size_t s = 0; s < 4; ++s) {
        const size_t b = 1 + 8 * s;
        ReadColumn(row, b, textA[s]);
        ReadColumn(row, b + 1, textB[s]);
        ReadColumn(row, b + 2, textC[s]);
        ReadColumn(row, b + 3, valueA[s], valueAEmpty[s]);
        ReadColumn(row, b + 4, valueB[s], valueBEmpty[s]);
        ReadColumn(row, b + 5, valueC[s], valueCEmpty[s]);
        ReadColumn(row, b + 6, intValue[s], intValueEmpty[s]);
        ReadColumn(row, b + 7, valueD[s], valueDEmpty[s]);
        intValueNull[s] = ColumnIsNull(row, b + 6);
        valueCNull[s] = ColumnIsNull(row, b + 5);
    }
}

GameCenter::PerformanceData::PerformanceData()
{
    columnEmpty.fill(true);
    columnEmpty[48] = false;
}

bool GameCenter::PerformanceData::IsFloatColumn(size_t k)
{
    return (k >= 9 && k <= 12) || (k >= 22 && k <= 31) || k == 41 || k == 42 || k == 46;
}

void GameCenter::PerformanceData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    for (size_t k = 1; k < kColumns; ++k)
        ReadTypedColumn(row, k, IsFloatColumn(k), column[k], columnEmpty[k]);
}

bool GameCenter::PerformanceSumData::IsFloatColumn(size_t k)
{
    return k == 1 || k == 13 || k == 32 || k == 33;
}

void GameCenter::PerformanceSumData::ReadJson(const TreeNode& row)
{
    const size_t count = row.children.size();
    bool unused = false;
    if (count >= kFirstRangeColumns) {
        ReadColumn(row, 0, column0);
        for (size_t k = 1; k < kFirstRangeColumns; ++k)
            ReadTypedColumn(row, k, IsFloatColumn(k), column[k], unused);
    }
    if (count >= kColumns) {
        for (size_t k = kFirstRangeColumns; k < kColumns; ++k)
            ReadTypedColumn(row, k, IsFloatColumn(k), column[k], unused);
    }
}

void GameCenter::MonthlyRevenue::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, column0);
    ReadColumn(row, 1, column1, column1Empty);
    ReadColumn(row, 2, column2, column2Empty);
    ReadColumn(row, 3, column3, column3Empty);
    ReadColumn(row, 4, column4, column4Empty);
    ReadColumn(row, 5, column5, column5Empty);
    ReadColumn(row, 6, column6, column6Empty); // only rows of 7 columns have it
}

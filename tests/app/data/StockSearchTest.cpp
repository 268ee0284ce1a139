// Finding stocks by what is typed: a digit text is a number prefix, any other text a part of the
// name; only listed records take part, in table order.
#include "tests/app/data/ShippedTablesFixture.h"

#include "data/StockSearch.h"

#include <gtest/gtest.h>

namespace {

using StockSearch = ShippedTablesFixture;

TEST_F(StockSearch, DigitsFindNumbersStartingWithThemInTableOrder)
{
    EXPECT_EQ(SearchStockRows("23"), (std::vector<std::string> { "2330 泰光", "2317 光食精密", "2303 華豐", "2382 宏德精密",
                                         "2370 信訊精密", "2337 亞元電子", "2312 國光控股", "2396 鼎材控股", "2331 泰精生技" }));
    EXPECT_EQ(SearchStockRows("2330"), (std::vector<std::string> { "2330 泰光" }));
    EXPECT_TRUE(SearchStockRows("233099").empty()) << "longer than every number";
    EXPECT_TRUE(SearchStockRows("").empty());
}

TEST_F(StockSearch, ListingDecidesWhichRecordsTakePart)
{
    // 7332 is listed as 3, 7505 as 4.
    EXPECT_EQ(SearchStockRows("7332"), (std::vector<std::string> { "7332 凱金控股" }));
    EXPECT_TRUE(SearchStockRows("7332", { .highestListed = 2 }).empty());
    EXPECT_TRUE(SearchStockRows("7505").empty());
}

TEST_F(StockSearch, NamesMatchByPartAndLettersByCaseUnlessFolded)
{
    const std::vector<std::string> byName = SearchStockRows("精密");
    EXPECT_GE(byName.size(), 3u);
    for (const std::string& row : byName)
        EXPECT_NE(row.find("精密"), std::string::npos) << row;
    // A text starting with a digit is a number, so the name's "5G" is found after a character.
    EXPECT_TRUE(SearchStockRows("5G").empty());
    EXPECT_EQ(SearchStockRows("灣5G"), (std::vector<std::string> { "00881 國泰台灣5G+" }));
    EXPECT_TRUE(SearchStockRows("灣5g").empty());
    EXPECT_EQ(SearchStockRows("灣5g", { .anyCase = true }), (std::vector<std::string> { "00881 國泰台灣5G+" }));
}

TEST_F(StockSearch, TheNumberOfARowIsItsTextUpToTheFirstBlank)
{
    EXPECT_EQ(StockNumberOfRow("2330 泰光"), "2330");
    EXPECT_EQ(StockNumberOfRow("2330"), "2330");
    EXPECT_EQ(StockNumberOfRow(""), "");
}

} // namespace

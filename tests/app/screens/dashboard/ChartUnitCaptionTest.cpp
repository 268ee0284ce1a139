// The chart tiles' caption: the stock's colours and limit box, the name link with its text escaped,
// the template, the change texts of the index tiles and the cuts by character.
#include "tests/support/StringTableFixture.h"

#include "screens/dashboard/ChartUnitCaption.h"
#include "ui/StockInfo.h"

#include <gtest/gtest.h>

namespace {

class ChartUnitCaption : public StringTableFixture {
protected:
    // Loads the rise and fall marks as ^ and v, which the index change texts below end with.
    void SetUp() override { LoadTexts("1\t^\t^\t^\n2\tv\tv\tv"); }

    // The limits of 110 and 90 lie ten percent around 100, so the percentage is simply the price
    // less 100. The one-letter texts make it easy to see in the finished line which argument
    // landed where.
    static StockInfo Stock(double price, float percent)
    {
        StockInfo stock;
        stock.symbol = "2330";
        stock.name = "台積電";
        stock.price = price;
        stock.changePercent = percent;
        stock.limitUpPrice = 110;
        stock.limitDownPrice = 90;
        stock.priceText = "P";
        stock.changeText = "C";
        stock.volumeText = "V";
        return stock;
    }
};

// One number and five texts, separated by bars: size, name link, colour, price, colour, and the
// change with the volume.
constexpr const char* kPattern = "%d|%s|%s|%s|%s|%s";

TEST_F(ChartUnitCaption, PriceColoursAndTheLimitBox)
{
    struct Case {
        double price;
        float percent;
        const char* colour;
        chartunit::LimitBox limit;
    };
    const Case cases[] = {
        { 110, 10.0f, "#ffffff", chartunit::LimitBox::Up },   // at the limit: white on the red box
        { 109.5, 9.5f, "#e13b3b", chartunit::LimitBox::None }, // one tick below: red, no box
        { 90, -10.0f, "#ffffff", chartunit::LimitBox::Down },  // limit down: white on the green box
        { 95, -5.0f, "#31a931", chartunit::LimitBox::None },
        { 100, 0.0f, "#ffffff", chartunit::LimitBox::None },   // no change
    };
    for (const Case& c : cases) {
        const chartunit::StockCaption caption = chartunit::BuildStockCaption(Stock(c.price, c.percent), kPattern, 16, false);
        EXPECT_EQ(caption.limit, c.limit) << c.price;
        // The size passed in is 16 and the line carries 18. The colour is used twice, for the
        // price and for the change, while the volume has its own font tag inside the last
        // argument.
        const std::string expected = std::string("18|<a href=\"1=2330\">台積電</a>|") + c.colour + "|P|" + c.colour
            + "|C<font color=\"#F0F0F0\">V</font>";
        EXPECT_EQ(caption.line, expected) << c.price;
    }
}

TEST_F(ChartUnitCaption, AnOldQuoteGreysThePriceTheChangeAndTheVolumeAndShowsNoLimitBox)
{
    // At the limit, above, below and at the reference price: on a current quote these would give
    // white, red, green and white, and an old one greys them all.
    for (const double price : { 110.0, 109.5, 95.0, 100.0 }) {
        const chartunit::StockCaption caption = chartunit::BuildStockCaption(Stock(price, static_cast<float>(price - 100)), kPattern, 16, true);
        EXPECT_EQ(caption.limit, chartunit::LimitBox::None) << price;
        EXPECT_EQ(caption.line, "18|<a href=\"1=2330\">台積電</a>|#8c8c8c|P|#8c8c8c|C<font color=\"#8c8c8c\">V</font>") << price;
    }
}

TEST_F(ChartUnitCaption, BeforeTheFirstTradeTheNameAndDashes)
{
    // A price of 0 means no trade yet. The template is not used at all, which is why the line has
    // no bars.
    const chartunit::StockCaption caption = chartunit::BuildStockCaption(Stock(0, 0), kPattern, 16, false);
    EXPECT_EQ(caption.line, "<a href=\"1=2330\">台積電</a>- -");
    EXPECT_EQ(caption.limit, chartunit::LimitBox::None);
}

TEST_F(ChartUnitCaption, NamesAndTextsAreEscaped)
{
    StockInfo stock = Stock(100, 1.0f);
    stock.name = "A<b>&\"";
    stock.volumeText = "<i>";
    const std::string line = chartunit::BuildStockCaption(stock, kPattern, 16, false).line;
    EXPECT_NE(line.find("A&lt;b&gt;&amp;&quot;</a>"), std::string::npos) << line;
    // The volume's text is escaped before the font tag is put around it, so the closing tag itself
    // stays intact.
    EXPECT_NE(line.find("&lt;i&gt;</font>"), std::string::npos) << line;
}

TEST_F(ChartUnitCaption, TheLineIsCutAt255BytesOnACharacter)
{
    // The first Chinese character takes bytes 255 to 257 in UTF-8. A cut at 255 would keep one
    // byte of it, so the whole character goes and 254 bytes remain.
    const std::string line = chartunit::FillCaptionTemplate("%s", 0, { std::string(254, 'x') + "指數" });
    const std::string cut = chartunit::CutToBytes(line, chartunit::kCaptionMaxLength);
    EXPECT_EQ(cut, std::string(254, 'x'));
}

TEST_F(ChartUnitCaption, TemplateTakesItsArgumentsInOrder)
{
    // The doubled percent sign comes out as a single one and takes no argument.
    EXPECT_EQ(chartunit::FillCaptionTemplate("<font size=\"%d\">%s %s%%</font>", 18, { "a", "b" }), "<font size=\"18\">a b%</font>");
    // A template asking for more than it is given leaves the rest empty.
    EXPECT_EQ(chartunit::FillCaptionTemplate("%s-%s-%s", 0, { "a" }), "a--");
}

TEST_F(ChartUnitCaption, IndexChangeTexts)
{
    // The mark follows the figures, as on a stock tile.
    EXPECT_EQ(chartunit::IndexChangeText(12.5, 0.5), "+12.50(+0.50%)^");
    // The minus is the number's own, whereas a rise has a plus put before it. Zero gets neither a
    // sign nor a mark.
    EXPECT_EQ(chartunit::IndexChangeText(-3, -0.12), "-3.00(-0.12%)v");
    EXPECT_EQ(chartunit::IndexChangeText(0, 0), "0.00(0.00%)");
    EXPECT_STREQ(chartunit::ChangeColour(1), "#e13b3b");
    EXPECT_STREQ(chartunit::ChangeColour(-1), "#31a931");
    EXPECT_STREQ(chartunit::ChangeColour(0), "#ffffff");
}

TEST(ChartUnitNames, IndexNamesAreCutByCharacters)
{
    // Four characters give two, although they are twelve bytes long. An odd count rounds down, so
    // the five letters of TAIEX also give two.
    EXPECT_EQ(chartunit::FirstHalfOfCharacters("加權指數"), "加權");
    EXPECT_EQ(chartunit::FirstHalfOfCharacters("TAIEX"), "TA");
    EXPECT_EQ(chartunit::FirstHalfOfCharacters(""), "");
}

} // namespace

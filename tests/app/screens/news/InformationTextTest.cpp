// The text and size rules of the news and information pages: the date cut of a news stamp and of an
// item's start time, CR LF as line breaks, stock links, hint column widths, the picture size rule
// and which addresses may open (player pages, media links, PDF links).
#include "screens/news/InformationText.h"
#include "shell/Settings.h"
#include "tests/app/data/ShippedTablesFixture.h"

#include <gtest/gtest.h>

namespace {

// A stamp without a whole date shows no date rather than zeros for the parts it lacks.
TEST(InformationText, NewsDateCellsCutTheStampAndShowNoDateItLacks)
{
    const std::pair<const char*, const char*> cases[] = {
        { "20240131093000", "2024/01/31" },
        { "20251231235959", "2025/12/31" },
        { "20240131", "2024/01/31" },
        { "2024", "" },
        { "202403", "" },
        { "20240300", "" },
        { "", "" },
        { "news", "" },
    };
    for (const auto& [stamp, cell] : cases)
        EXPECT_EQ(NewsDateCell(stamp), cell) << stamp;
}

TEST(InformationText, ItemDatesAndLineBreaks)
{
    EXPECT_EQ(StartDateText("2024-07-22 08:16:00"), "2024-07-22");
    EXPECT_EQ(StartDateText("2024-07"), "2024-07");
    EXPECT_EQ(StartDateText(""), "");

    const std::pair<std::string, std::string> cases[] = {
        { "a\r\nb\r\n", "a<br>b<br>" },
        { "a\rb", "a\rb" },
        { "a\nb", "a\nb" },
        { "\r\r\n\n", "\r<br>\n" },
        { "\r\n\r\n", "<br><br>" },
        { "x", "x" },
        { "", "" },
    };
    for (const auto& [content, shown] : cases)
        EXPECT_EQ(ContentWithLineBreaks(content), shown);
}

TEST(InformationText, ColumnWidthsFollowTheHintUpToItsFirstNonNumber)
{
    EXPECT_EQ(ColumnWidthsFromHint("0.12 0.72 0.16", 1000), (std::vector<int> { 120, 720, 160 }));
    EXPECT_EQ(ColumnWidthsFromHint("0.333\t0.5", 100), (std::vector<int> { 33, 50 }));
    EXPECT_EQ(ColumnWidthsFromHint("0.5 wide 0.5", 100), (std::vector<int> { 50 }));
    EXPECT_TRUE(ColumnWidthsFromHint("", 100).empty());
}

TEST(InformationText, PicturesWiderThanTheTextAreNarrowedWithTheirHeightRounded)
{
    struct Case {
        int w0, h0;
        float scale;
        int available;
        int width, height;
    };
    const Case cases[] = {
        { 1000, 500, 1.0f, 600, 600, 300 },
        { 1000, 333, 1.0f, 600, 600, 200 }, // 199.8 rounds up
        { 1000, 331, 1.0f, 600, 600, 199 }, // 198.6
        { 400, 300, 0.5f, 600, 200, 150 }, // narrower: only scaled
        { 1200, 100, 0.5f, 600, 600, 50 }, // exactly the width after scaling
        { 999, 333, 0.667f, 600, 600, 200 }, // truncated first: 666 by 222
        { 100, 100, 1.0f, 0, 0, 0 }, // no room at all
        { 0, 50, 1.0f, 600, 0, 50 },
    };
    for (const Case& c : cases) {
        const PictureSize size = FitPictureSize(c.w0, c.h0, c.scale, c.available);
        EXPECT_EQ(size.width, c.width) << c.w0 << "x" << c.h0 << " in " << c.available;
        EXPECT_EQ(size.height, c.height) << c.w0 << "x" << c.h0 << " in " << c.available;
    }
}

TEST(InformationText, OnlyWebLinksOpenAndThePlayerPageCarriesThemEncoded)
{
    for (const char* link : { "https://h/a", "http://h:8080/a?b=c", "HTTPS://H/x" })
        EXPECT_TRUE(IsWebAddress(link)) << link;
    for (const char* link : { "file:///etc/passwd", "javascript:alert(1)", "https://", "https:///path", "ftp://h/a",
             "https://h/a\nb", "//h/a", "" })
        EXPECT_FALSE(IsWebAddress(link)) << link;

    Settings::Instance().Set("video.player_base", "https://player.example/base");
    EXPECT_EQ(HostedVideoAddress("https://v.example/a.m3u8?k=1&x=<y>"),
        "https://player.example/base/resources/hlsplay.html?https%3A%2F%2Fv.example%2Fa.m3u8%3Fk%3D1%26x%3D%3Cy%3E");
    EXPECT_EQ(HostedVideoAddress("https://v.example/a.mp4#t=1"),
        "https://player.example/base/resources/videoplay.html?https%3A%2F%2Fv.example%2Fa.mp4%23t%3D1");
    EXPECT_EQ(HostedVideoAddress("data:text/html,.m3u8"), "");
    // The player pages themselves must be an address the program may load.
    Settings::Instance().Set("video.player_base", "http://player.example/");
    EXPECT_EQ(HostedVideoAddress("https://v.example/a.mp4"), "");
    Settings::Instance().Set("video.player_base", "");
    EXPECT_EQ(HostedVideoAddress("https://v.example/a.mp4"), "");
}

TEST(InformationText, PdfAddressesAreRecognisedInAnyCaseAnywhere)
{
    for (const char* address : { "https://h/r.pdf", "https://h/R.PDF", "https://h/r.pdf?page=2", "https://h/r.pdfx",
             "https://h/view?file=a.Pdf&x=1" })
        EXPECT_TRUE(AddressNamesPdf(address)) << address;
    for (const char* address : { "https://h/r.html", "https://h/pdf", "https://h/r.pd", "" })
        EXPECT_FALSE(AddressNamesPdf(address)) << address;
}

class StockLinks : public ShippedTablesFixture {
};

TEST_F(StockLinks, KnownNumbersInOrderWithRepeatsAndNothingForTheOthers)
{
    const std::vector<InformationStockLink> links = StockLinksOf("2330,,9999,2317,2330,");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].stockNo, "2330");
    EXPECT_EQ(links[1].stockNo, "2317");
    EXPECT_EQ(links[2].stockNo, "2330");
    EXPECT_EQ(links[0].caption, "2330 泰光");
    EXPECT_EQ(links[1].caption, "2317 光食精密");
    EXPECT_TRUE(StockLinksOf("").empty());
    EXPECT_TRUE(StockLinksOf(",,9999").empty());
}

} // namespace

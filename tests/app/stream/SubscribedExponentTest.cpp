// The index record: details backlog, queued and applied data texts, and its accessors.
#include "stream/SubscribedExponent.h"
#include "tests/support/StreamTestSupport.h"

#include <gtest/gtest.h>

using stream_test::Body;
using stream_test::EncodeDetails;

namespace {

// Checks how the index record turns details and data texts into rows, and what its accessors read
// from them. The first two tests build their JSON with Content, which leaves an empty argument out
// altogether, and pass it through OnMessage; the later ones mostly set fields directly. Details
// that cannot be decoded hold back the data texts in a queue, and ProcessPending replays them once
// pendingDetails is empty.
std::string Content(const std::string& details, const std::string& data)
{
    std::string text = "{";
    if (!details.empty())
        text += "\"details\":\"" + details + "\"";
    if (!data.empty())
        text += std::string(details.empty() ? "" : ",") + "\"data\":\"" + data + "\"";
    // The leading comma relies on a member before it, so at least one argument must be non-empty.
    return text + ",\"open\":\"20010.5\",\"high\":\"20100\",\"low\":\"19990\",\"previousClose\":\"20000\"}";
}

} // namespace

TEST(SubscribedExponent, DetailsRebuildTheRowsAndLiveDataExtendsThem)
{
    SubscribedExponent record;
    const std::string details = EncodeDetails(R"([["090000",20010,5,12.5,300,1],["090005",20012,9,14.5,310,2]])");
    // A content with details and data: the rows come from the details; the data is only kept.
    record.OnMessage(Body(Content(details, "20015,12,15,320,090010,20000")));
    EXPECT_TRUE(record.lastParseResult);
    EXPECT_EQ(record.dataRows, (std::vector<std::string> { "090000,20010,5,12.5,300,1", "090005,20012,9,14.5,310,2" }));
    EXPECT_EQ(record.data, "20015,12,15,320,090010,20000");
    EXPECT_FALSE(record.rowsAppended);
    EXPECT_EQ(record.open, "20010.5");
    EXPECT_EQ(record.previousClose, "20000");

    // A new time appends a row with the next ordinal; a time held adds nothing and keeps the flag.
    record.OnMessage(Body(Content("", "20020,15,20,330,090015,20000")));
    // The fifth value, the time, moves to the front, the first four follow, and the sixth is left
    // out. Two rows were held, so the ordinal is 3.
    EXPECT_EQ(record.dataRows.back(), "090015,20020,15,20,330,3");
    EXPECT_TRUE(record.rowsAppended);
    // Reset by hand, so that the check after the next message can tell a held time from an
    // appended row.
    record.rowsAppended = false;
    record.OnMessage(Body(Content("", "20021,16,21,331,090005,20000")));
    EXPECT_EQ(record.dataRows.size(), 3u);
    EXPECT_FALSE(record.rowsAppended);
    // Fewer than six values is no data row.
    record.OnMessage(Body(Content("", "20022,17,22,090020,20000")));
    EXPECT_EQ(record.dataRows.size(), 3u);
}

TEST(SubscribedExponent, DataWaitsWhileDetailsCannotBeDecoded)
{
    SubscribedExponent record;
    record.OnMessage(Body(Content("%%%", "")));
    EXPECT_EQ(record.pendingDetails, "%%%");
    record.OnMessage(Body(Content("", "1,1,1,1,090000,1")));
    record.OnMessage(Body(Content("", "2,2,2,2,090005,1")));
    // Applying these at once would put them ahead of the rows the details may still bring, so they
    // are only queued.
    EXPECT_EQ(record.queuedMatches.size(), 2u);
    EXPECT_TRUE(record.dataRows.empty());

    // Once the backlog is gone the queue is replayed in order.
    record.pendingDetails.clear();
    record.ProcessPending();
    EXPECT_EQ(record.dataRows, (std::vector<std::string> { "090000,1,1,1,1,1", "090005,2,2,2,2,2" }));
    EXPECT_TRUE(record.queuedMatches.empty());
    // Replayed rows leave the flag down, unlike a row appended from a live message.
    EXPECT_FALSE(record.rowsAppended);
}

TEST(SubscribedExponent, QuoteAndFiguresFromTheTexts)
{
    SubscribedExponent record;
    double price = 0, change = 0, percent = 0, number = 0;
    int integer = 0;
    std::string time;
    EXPECT_FALSE(record.GetQuote(price, change, percent, integer, number, time));
    record.data = "20200,1234,77,5678.5,133000,20000";
    // The change is 20200 - 20000 = 200, and 200 / 20000 makes 1 percent. The sixth value serves
    // as the previous close; the third is not handed out.
    ASSERT_TRUE(record.GetQuote(price, change, percent, integer, number, time));
    EXPECT_DOUBLE_EQ(price, 20200);
    EXPECT_DOUBLE_EQ(change, 200);
    EXPECT_DOUBLE_EQ(percent, 1);
    EXPECT_EQ(integer, 1234);
    EXPECT_DOUBLE_EQ(number, 5678.5);
    EXPECT_EQ(time, "133000");
    record.data = "20200,1234,77,5678.5,133000,0";
    ASSERT_TRUE(record.GetQuote(price, change, percent, integer, number, time));
    EXPECT_DOUBLE_EQ(percent, 0); // no previous close: no percentage
    record.data = "20200,,77,5678.5,133000,20000"; // the empty value leaves five
    EXPECT_FALSE(record.GetQuote(price, change, percent, integer, number, time));

    double open = 0, high = 0, low = 0, previous = 0;
    record.data = "20200,1234,77,5678.5,133000,19950";
    record.previousClose = "20000";
    record.GetOpenHighLowPrevClose(open, high, low, previous);
    EXPECT_DOUBLE_EQ(previous, 19950); // before the open the data text's close counts
    // Setting the open text alone switches the source of the previous close, from the data text's
    // 19950 to the record's own field, 20000.
    record.open = "20010";
    record.GetOpenHighLowPrevClose(open, high, low, previous);
    EXPECT_DOUBLE_EQ(open, 20010);
    EXPECT_DOUBLE_EQ(previous, 20000);
}

TEST(SubscribedExponent, ContentBodiesAndClearing)
{
    SubscribedExponent record;
    EXPECT_TRUE(record.IsEmpty());
    record.SetContent(Body(R"({"upList":[]})"));
    EXPECT_EQ(record.content, R"({"upList":[]})");
    EXPECT_FALSE(record.IsEmpty());
    record.SetContent("not a body");
    EXPECT_EQ(record.content, R"({"upList":[]})");
    // A body that is no JSON leaves the old content standing, but a valid one without the content
    // member empties it.
    record.SetContent(R"({"other":1})");
    EXPECT_EQ(record.content, "");

    record.content = "kept";
    record.dataRows = { "row" };
    record.queuedMatches = { "queued" };
    record.data = "d";
    record.open = "o";
    record.pendingDetails = "p";
    // Clear empties the quote texts and the details backlog only. Content, rows and queued texts
    // survive, so a caller that wants them gone has to empty them itself.
    record.Clear();
    EXPECT_EQ(std::make_tuple(record.data, record.open, record.pendingDetails), std::make_tuple("", "", ""));
    EXPECT_EQ(record.content, "kept");
    EXPECT_EQ(record.dataRows.size(), 1u);
    EXPECT_EQ(record.queuedMatches.size(), 1u);
}

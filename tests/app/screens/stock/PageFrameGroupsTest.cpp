// The stock page frame's watch-list groups: the group column rebuilt from the data hub, the group
// remembered, picked and refreshed, and the opened stock deleted from the current group through
// the groups document, saved by the member service and shown again.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

namespace {

// A list page built on the frame: what only the plain watch-list page does is not done here.
class ListPageframeUI : public ViewPageframeUI {
public:
    std::string GetClassName() const override { return "ListPageframeUI"; }
    UI* CreateInstance() const override { return new ListPageframeUI(); }
};

class PageFrameGroups : public PageFrameFixture {
protected:
    std::vector<std::string> GroupNames() const
    {
        std::vector<std::string> names;
        for (const auto& item : frame->GetGroupItems())
            names.push_back(item->displayName);
        return names;
    }
    std::string SentArray()
    {
        std::vector<RefPtr<HTTPRequest>> saves;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            std::string code;
            if (request->FindParam("txid", code) && code == "NRV_O_27")
                saves.push_back(request);
        }
        connection.sent.clear();
        return saves.size() == 1 ? RecordingConnection::Arg(*saves.front(), "jsonData") : "<" + std::to_string(saves.size()) + " saves>";
    }
    void PickRow(int row)
    {
        auto* list = dynamic_cast<VC_Listbox*>(ControlOf(*frame, "GroupListBox"));
        ASSERT_TRUE(list);
        list->SetRowIndex(row);
        frame->OnGroupPicked();
    }
};

TEST_F(PageFrameGroups, GroupsAreListedBySortWithoutTheDeletedAndTheFirstIsRemembered)
{
    hub().stockGroupList.At(2)->deleted = true; // "C"
    OpenFrame();
    EXPECT_EQ(GroupNames(), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(frame->GetRememberedGroupId(), "g1");
    auto* list = dynamic_cast<VC_Listbox*>(ControlOf(*frame, "GroupListBox"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetItems(), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(list->GetHeight(), 2 * list->GetItemHeight());
    EXPECT_EQ(ControlOf<VC_Button>(*frame, "GroupButton")->GetCaption(), "A");
    // The group's stocks fill the list, each once.
    std::vector<std::string> rows;
    List()->CollectSymbols(rows);
    EXPECT_EQ(rows, (std::vector<std::string> { "2330", "2370" }));
}

TEST_F(PageFrameGroups, PickingAGroupShowsItsStocksAndARowPastTheLastDoesNothing)
{
    OpenFrame();
    PickRow(5);
    EXPECT_EQ(frame->GetCurrentGroup()->id, "g1");
    Forget();
    PickRow(2);
    EXPECT_EQ(frame->GetCurrentGroup()->id, "g3");
    EXPECT_EQ(frame->GetRememberedGroupId(), "g3");
    EXPECT_EQ(frame->GetCurrentSymbol(), "2330") << "the group's first stock";
    EXPECT_EQ(HeardIds().back(), EventStockOpened);
    EXPECT_FALSE(ControlOf(*frame, "GroupListBox")->IsVisible());
    std::vector<std::string> rows;
    List()->CollectSymbols(rows);
    EXPECT_EQ(rows, (std::vector<std::string> { "2330", "7332" }));

    // The remembered group is chosen again after a refresh; once gone, the first one is.
    frame->Refresh();
    EXPECT_EQ(frame->GetCurrentGroup()->id, "g3");
    hub().stockGroupList.At(2)->deleted = true;
    frame->Refresh();
    EXPECT_EQ(frame->GetCurrentGroup()->id, "g1");
    EXPECT_EQ(frame->GetRememberedGroupId(), "g1");
}

TEST_F(PageFrameGroups, WithoutGroupsNoStockIsOpen)
{
    hub().stockGroupList.Clear();
    OpenFrame();
    EXPECT_TRUE(frame->GetGroupItems().empty());
    EXPECT_EQ(frame->GetOpenedStock(), nullptr);
    EXPECT_EQ(ControlOf<VC_Button>(*frame, "GroupButton")->GetCaption(), "");
}

TEST_F(PageFrameGroups, DeleteAsksAndSavesTheGroupsWithoutTheStockInTheCurrentGroupOnly)
{
    OpenFrame();
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    Key(46);
    const MessageBoxRequest question = Shown();
    EXPECT_EQ(question.tag, "DELETE_STOCK");
    EXPECT_EQ(question.text, GetString(1036, "2330", "泰光"));
    EXPECT_EQ(question.buttonSet, MessageBoxRequest::ButtonsOkCancel);
    connection.sent.clear();
    Confirm();
    // Both entries of 2330 leave "A"; "C" keeps its 2330.
    EXPECT_EQ(SentArray(),
        R"([{ "name":"A", "stockList":[{ "stock_no":"2370", "sort":"1" }], "sort":"1"} ,)"
        R"({ "name":"B", "stockList":[{ "stock_no":"2317", "sort":"1" }], "sort":"2"} ,)"
        R"({ "name":"C", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" }], "sort":"3"} ])");
    EXPECT_EQ(frame->GetGroupItems()[0]->stockNumbers.size(), 3u) << "nothing changes before the service accepts";
    EXPECT_EQ(profile->PoolDocument, "") << "not even the profile's groups";

    // Accepted: the groups are announced changed and the user is told.
    Forget();
    Post(EventStockGroupsSaved, 0, 0);
    Frames(2);
    EXPECT_EQ(HeardIds(), (std::vector<int> { EventGroupsChanged }));
    EXPECT_EQ(Shown().tag, "FINISH");
    EXPECT_EQ(Shown().text, GetString(252));
    EXPECT_EQ(profile->PoolDocument,
        R"({"pool":[{ "name":"A", "id":"g1", "stockList":[{ "stock_no":"2370", "sort":"1" }], "sort":"1"} ,)"
        R"({ "name":"B", "id":"g2", "stockList":[{ "stock_no":"2317", "sort":"1" }], "sort":"2"} ,)"
        R"({ "name":"C", "id":"g3", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" }], "sort":"3"} ]})");
}

// The page left (another menu page shown) before the service answered the delete: the answer is
// still the frame's, so the groups are announced changed and the profile takes them.
TEST_F(PageFrameGroups, ASaveAnsweredAfterThePageWasLeftIsKept)
{
    OpenFrame();
    Key(46);
    Confirm();
    ASSERT_NE(SentArray(), "<0 saves>");
    frame->SetVisible(false);
    Frames(1);
    Forget();
    Post(EventStockGroupsSaved, 0, 0);
    Frames(2);
    EXPECT_EQ(HeardIds(), (std::vector<int> { EventGroupsChanged }));
    EXPECT_EQ(profile->PoolDocument.rfind(R"({"pool":[{ "name":"A", "id":"g1", "stockList":[{ "stock_no":"2370", )", 0), 0u)
        << profile->PoolDocument;
}

TEST_F(PageFrameGroups, ARefusedSaveShowsItsErrorAndChangesNothing)
{
    OpenFrame();
    Key(46);
    Confirm();
    SentArray();
    Forget();
    Post(EventStockGroupsSaved, 920, 0);
    Frames(2);
    EXPECT_TRUE(HeardIds().empty());
    EXPECT_EQ(profile->PoolDocument, "") << "a refused save leaves the profile's groups";
    EXPECT_NE(Shown().tag, "FINISH");
    EXPECT_NE(Shown().text.find("920"), std::string::npos) << Shown().text;

    // Cancel deletes nothing.
    Confirm();
    Key(46);
    Post(EventGoBack);
    Frames(20);
    EXPECT_EQ(SentArray(), "<0 saves>");
}

TEST_F(PageFrameGroups, ExcludedGroupsAreLeftOutAndNamesAreWrittenAsJsonStrings)
{
    hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"說\"明\"","id":"a","stockList":[{"stock_no":"2330"}],"sort":"1"},)"
                                      R"({"name":"X","id":"x","stockList":[],"sort":"2"}]})");
    OpenFrame();
    frame->GetGroupItems()[1]->excluded = true;
    frame->RemoveOpenedStockFromGroup();
    EXPECT_EQ(SentArray(), R"([{ "name":"說\"明\"", "stockList":[], "sort":"1"} ])");
    for (const auto& item : frame->GetGroupItems())
        item->excluded = true;
    frame->RemoveOpenedStockFromGroup();
    EXPECT_EQ(SentArray(), "[]");
    Post(EventStockGroupsSaved, 0, 0);
    Frames(2);
    EXPECT_EQ(profile->PoolDocument, R"({"pool":[]})");
}

TEST_F(PageFrameGroups, OnlyThePlainWatchListPageDeletesAndItsNameIsNoLink)
{
    OpenFrame<ListPageframeUI>();
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    Key(46);
    EXPECT_EQ(Shown().tag, "");
    EXPECT_EQ(SentArray(), "<0 saves>");
}

TEST_F(PageFrameGroups, AGroupsStocksAreRefreshedForTheRememberedGroupOnly)
{
    OpenFrame();
    hub().stockGroupList.At(1)->stockList = { "2303", "2382" }; // "A"
    hub().stockGroupList.At(0)->stockList = { "2303" };         // "B"
    frame->SelectGroupByName("g2");
    EXPECT_EQ(frame->GetGroupItems()[1]->stockNumbers, (std::vector<std::string> { "2317" }));
    frame->SelectGroupByName("g1");
    EXPECT_EQ(frame->GetGroupItems()[0]->stockNumbers, (std::vector<std::string> { "2303", "2382" }));
    EXPECT_TRUE(frame->GetCurrentGroup()->selected);
}

} // namespace


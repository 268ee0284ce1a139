// Media categories and their pages, the course group and the daily research: the requests and what
// their replies store and announce.
#include "data/DataTransCipher.h"
#include "data/MediaRecords.h"
#include "tests/app/data/HubRequestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MediaRequests : public HubRequestFixture {
protected:
    void SetUp() override
    {
        HubRequestFixture::SetUp();
        m_hub.SelectProduct(0);
        m_hub.memberInfo.Update([](MemberInfo& member) { member.memberToken = "token-1"; });
    }

    void LoadCategories()
    {
        ASSERT_TRUE(m_hub.RequestMediaCategories("InformationUI", false));
        ASSERT_TRUE(AnswerSealed(R"({"result":"0","categoryList":[{"id":"c1","name":"Morning","commonFlag":"1"},)"
                                 R"({"id":"c2","name":"Talks","commonFlag":"0"},{"id":"c3","name":"Trends"},)"
                                 R"({"id":"c4","name":"Video","commonFlag":"true"}]})"));
        ASSERT_EQ(OnlyEvent(), Event(EventMediaCategoriesReady, 0));
    }

    RefPtr<GameCenter::InformationCategory> Category(const char* id) { return m_hub.mediaCategoryList.FindByKey(id); }

    // Sends a page of category c1 and answers it with the items.
    void AnswerPage(int page, const std::string& items, const char* totalPage = "3")
    {
        ASSERT_TRUE(m_hub.RequestMediaListAll("c1", page, 20, "", "InformationUI", false));
        ASSERT_TRUE(AnswerSealed(std::string(R"({"result":"0","totalPage":")") + totalPage + R"(","mediaList":[)" + items + "]}"));
        ASSERT_EQ(OnlyEvent(), Event(EventMediaListReady, 0));
    }

    // The decrypted body the request carries.
    static std::string Body(const HTTPRequest& request)
    {
        std::string data;
        std::string body;
        request.FindParam("data", data);
        EXPECT_TRUE(DecryptDataTrans(Txid(request), data, body, 16));
        return body;
    }
};

TEST_F(MediaRequests, CategoriesWithTheirCommonFlag)
{
    LoadCategories();
    ASSERT_EQ(m_hub.mediaCategoryList.Count(), 4);
    EXPECT_EQ(Category("c1")->name, "Morning");
    EXPECT_TRUE(Category("c1")->commonFlag);
    EXPECT_FALSE(Category("c2")->commonFlag);
    EXPECT_TRUE(Category("c3")->commonFlag); // absent: stays true
    EXPECT_FALSE(Category("c4")->commonFlag);
}

TEST_F(MediaRequests, APageAlreadyLoadedIsAnsweredWithoutTraffic)
{
    LoadCategories();
    EXPECT_FALSE(m_hub.RequestMediaList("nope", 1, 20, "", "InformationUI", false));
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_TRUE(Events().empty());

    ASSERT_TRUE(m_hub.RequestMediaList("c1", 1, 20, "", "InformationUI", false));
    RefPtr<HTTPRequest> request = m_connection.sent.front();
    EXPECT_EQ(Txid(*request), "NRV_O_12");
    EXPECT_EQ(Names(*request),
        WithDevice({ "memberToken", "productId", "categoryId", "page", "pageSize", "searchKeyword", "is_light" }));
    EXPECT_EQ(RecordingConnection::Arg(*request, "is_light"), "0");
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","totalPage":"3","mediaList":[{"id":"m1","title":"One"}]})"));
    ASSERT_EQ(OnlyEvent(), Event(EventMediaListReady, 0));
    EXPECT_EQ(Category("c1")->loadedPage, 1);
    EXPECT_EQ(Category("c1")->totalPage, 3);

    EXPECT_FALSE(m_hub.RequestMediaList("c1", 1, 20, "", "InformationUI", false));
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_EQ(OnlyEvent(), Event(EventMediaListReady, 0));

    // Without the check the same page goes out; after the listing starts over it goes out too.
    EXPECT_TRUE(m_hub.RequestMediaListAll("c1", 1, 20, "", "InformationUI", false));
    EXPECT_EQ(Names(*m_connection.Next()),
        WithDevice({ "memberToken", "productId", "categoryId", "page", "pageSize", "searchKeyword" }));
    Category("c1")->ClearViews();
    EXPECT_EQ(Category("c1")->views.Count(), 0);
    EXPECT_TRUE(m_hub.RequestMediaList("c1", 1, 20, "", "InformationUI", false));
}

TEST_F(MediaRequests, ItemsDeliveredAgainAreUpdatedInPlace)
{
    LoadCategories();
    AnswerPage(1, R"({"id":"m1","title":"One","image":"i0","image2":"i2","type":"2","isPermission":"1"},{"id":"m2","title":"Two"})");
    RefPtr<GameCenter::InformationView> first = Category("c1")->views.At(0);
    EXPECT_EQ(first->images[0], "i0");
    EXPECT_EQ(first->images[1], "");
    EXPECT_EQ(first->images[2], "i2");
    EXPECT_EQ(first->images[3], "");
    EXPECT_EQ(first->type, 2);
    EXPECT_TRUE(first->isPermission);

    AnswerPage(2, R"({"id":"m3","title":"Three"},{"id":"m1","title":"One again"})");
    RefPtr<GameCenter::InformationCategory> category = Category("c1");
    ASSERT_EQ(category->views.Count(), 3);
    EXPECT_EQ(category->views.At(0), first);
    EXPECT_EQ(first->title, "One again");
    EXPECT_EQ(first->page, 2);
    EXPECT_EQ(first->images[2], "i2"); // members the later page lacks stay
    EXPECT_EQ(category->views.At(1)->page, 1);
    EXPECT_EQ(category->views.At(2)->id, "m3");
    EXPECT_EQ(category->loadedPage, 2);

    // A reply for a category that a new category list replaced stores nothing.
    ASSERT_TRUE(m_hub.RequestMediaListAll("c1", 3, 20, "", "InformationUI", false));
    RefPtr<HTTPRequest> late = m_connection.Next();
    ASSERT_TRUE(m_hub.RequestMediaCategories("InformationUI", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","categoryList":[{"id":"c2","name":"Talks"}]})"));
    Events();
    m_connection.Answer(*late, RecordingConnection::Sealed(R"({"result":"0","totalPage":"3","mediaList":[{"id":"m9"}]})", "NRV_O_12"));
    EXPECT_EQ(OnlyEvent(), Event(EventMediaListReady, 0));
    EXPECT_EQ(Category("c1"), nullptr);
    EXPECT_EQ(Category("c2")->views.Count(), 0);
    EXPECT_EQ(category->views.Count(), 3);
}

// A category's listing answers one keyword: a search is never answered from the pages of another
// keyword, and a late reply of a listing that started over does not mix into the new one.
TEST_F(MediaRequests, ASearchStartsTheListingOverAndKeepsOnlyItsOwnPagesInOrder)
{
    LoadCategories();
    AnswerPage(1, R"({"id":"a1"},{"id":"a2"})");

    // The first page of a search is asked for, although page 1 of the category is listed.
    ASSERT_TRUE(m_hub.RequestMediaList("c1", 1, 20, "30", "InformationUI", false));
    ASSERT_EQ(m_connection.sent.size(), 1u);
    EXPECT_EQ(RecordingConnection::Arg(*m_connection.sent.front(), "searchKeyword"), "30");
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Category("c1")->views.Count(), 0);
    RefPtr<HTTPRequest> search = m_connection.Next();

    // Late replies: the unfiltered listing's first page (sent before the search), and a third page
    // of the search before its first. Each is announced and none is kept.
    ASSERT_TRUE(m_hub.RequestMediaListAll("c1", 1, 20, "", "MainFrameUI", false));
    RefPtr<HTTPRequest> unfiltered = m_connection.Next();
    ASSERT_TRUE(m_hub.RequestMediaList("c1", 1, 20, "30", "InformationUI", false)); // back to the search
    m_connection.Next();
    ASSERT_TRUE(m_hub.RequestMediaListAll("c1", 3, 20, "30", "InformationUI", false));
    RefPtr<HTTPRequest> third = m_connection.Next();
    const std::string unfilteredPage = R"({"result":"0","totalPage":"3","mediaList":[{"id":"a1"},{"id":"a3"}]})";
    for (const RefPtr<HTTPRequest>& late : { unfiltered, third }) {
        m_connection.Answer(*late, RecordingConnection::Sealed(unfilteredPage, "NRV_O_12"));
        EXPECT_EQ(OnlyEvent(), Event(EventMediaListReady, 0));
        EXPECT_EQ(Category("c1")->views.Count(), 0);
        EXPECT_EQ(Category("c1")->loadedPage, 0);
    }

    m_connection.Answer(*search, RecordingConnection::Sealed(R"({"result":"0","totalPage":"2","mediaList":[{"id":"s1"}]})", "NRV_O_12"));
    EXPECT_EQ(OnlyEvent(), Event(EventMediaListReady, 0));
    RefPtr<GameCenter::InformationCategory> category = Category("c1");
    ASSERT_EQ(category->views.Count(), 1);
    EXPECT_EQ(category->views.At(0)->id, "s1");
    EXPECT_EQ(category->keyword, "30");
    EXPECT_EQ(category->loadedPage, 1);
    EXPECT_EQ(category->totalPage, 2);

    // The next page is kept; the first page again refreshes its items without moving the listing back.
    ASSERT_TRUE(m_hub.RequestMediaList("c1", 2, 20, "30", "InformationUI", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","totalPage":"2","mediaList":[{"id":"s2"}]})"));
    ASSERT_TRUE(m_hub.RequestMediaListAll("c1", 1, 20, "30", "InformationUI", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","totalPage":"2","mediaList":[{"id":"s1","title":"Again"}]})"));
    Events();
    ASSERT_EQ(category->views.Count(), 2);
    EXPECT_EQ(category->views.At(0)->title, "Again");
    EXPECT_EQ(category->loadedPage, 2);

    // Back to every item: the listing starts over, and the cached pages of the search answer nothing.
    ASSERT_TRUE(m_hub.RequestMediaList("c1", 1, 20, "", "InformationUI", false));
    EXPECT_EQ(m_connection.sent.size(), 1u);
    EXPECT_EQ(category->views.Count(), 0);
    EXPECT_EQ(category->keyword, "");
}

// A research page asked for before the course group is known waits for the group and follows it;
// a group that cannot come is told to the page's window, so that its list does not wait for good.
TEST_F(MediaRequests, APageAskedBeforeTheCourseGroupFollowsIt)
{
    struct Case {
        const char* name;
        const char* groupsReply; // null: the connection refuses the course-groups request
        int told;                // the page's outcome when no page goes (-1: the page goes)
    };
    const Case cases[] = {
        { "the group arrives", R"({"result":"0","groupCourseList":[{"id":"CG7"}]})", -1 },
        { "the group fails", R"({"result":"1001"})", 1001 },
        { "the member has no group", R"({"result":"0"})", 0 },
        { "the group cannot be asked for", nullptr, 9038 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_hub.Logout();
        m_hub.memberInfo.Update([](MemberInfo& member) { member.memberToken = "token-1"; });
        m_connection.sent.clear();
        Events();
        m_connection.accept = c.groupsReply != nullptr;
        EXPECT_FALSE(m_hub.RequestDailyResearchPage(2, 20, "2330", "DailyUI", false)) << "nothing of the page goes yet";
        m_connection.accept = true;
        if (c.groupsReply) {
            ASSERT_EQ(m_connection.sent.size(), 1u);
            EXPECT_EQ(Txid(*m_connection.sent.front()), "NRV_O_74") << "the group is asked for";
            // A second page while the group is on its way asks for no second group.
            EXPECT_FALSE(m_hub.RequestDailyResearchPage(2, 20, "2330", "DailyUI", false));
            EXPECT_EQ(m_connection.sent.size(), 1u);
            ASSERT_TRUE(AnswerSealed(c.groupsReply));
        }
        std::vector<RecordedUiMessage> told;
        for (const RecordedUiMessage& event : Events()) {
            if (event.id == EventDailyResearchListReady)
                told.push_back(event);
        }
        if (c.told < 0) {
            EXPECT_TRUE(told.empty());
            ASSERT_EQ(m_connection.sent.size(), 1u);
            const HTTPRequest& page = *m_connection.sent.front();
            EXPECT_EQ(Txid(page), "NRV_O_77");
            EXPECT_EQ(RecordingConnection::Arg(page, "groupCourseId"), "CG7");
            EXPECT_EQ(RecordingConnection::Arg(page, "page"), "2");
            EXPECT_EQ(RecordingConnection::Arg(page, "searchKeyword"), "2330");
            EXPECT_EQ(page.tag, "DailyUI");
            ASSERT_TRUE(AnswerSealed(R"({"result":"0","isEnd":"true","totalPage":"2","researchList":[{"id":"r1"}]})"));
            EXPECT_EQ(OnlyEvent(), Event(EventDailyResearchListReady, 0)) << "the page's window hears of it";
            EXPECT_EQ(m_hub.dailyResearchList.key, "2330");
        } else {
            EXPECT_TRUE(m_connection.sent.empty());
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].a, c.told);
            EXPECT_EQ(told[0].windowId, kWindow);
        }
    }
}

TEST_F(MediaRequests, ResearchPagesPileUpUntilTheListReplacesThem)
{
    ASSERT_TRUE(m_hub.RequestCourseGroups("DailyUI", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","groupCourseList":[{"id":"CG1"},{"id":"CG2"}]})"));
    EXPECT_TRUE(Events().empty()); // success tells nothing
    EXPECT_EQ(m_hub.courseGroupsText.Get(), "CG1");

    ASSERT_TRUE(m_hub.RequestDailyResearchPage(1, 20, "", "DailyUI", false));
    EXPECT_EQ(RecordingConnection::Arg(*m_connection.sent.front(), "groupCourseId"), "CG1");
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","isEnd":"false","totalPage":"2","researchList":[{"id":"r1"},{"id":"r2"}]})"));
    ASSERT_EQ(OnlyEvent(), Event(EventDailyResearchListReady, 0));
    ASSERT_TRUE(m_hub.RequestDailyResearchPage(2, 20, "", "DailyUI", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","isEnd":"True","totalPage":"2","researchList":[{"id":"r3","title":"T"}]})"));
    ASSERT_EQ(OnlyEvent(), Event(EventDailyResearchListReady, 0));
    ASSERT_EQ(m_hub.dailyResearchList.Count(), 3);
    RefPtr<GameCenter::NorvaneDaily> last = m_hub.dailyResearchList.At(2);
    EXPECT_EQ(last->id, "r3");
    EXPECT_EQ(last->page, 2);
    EXPECT_EQ(last->totalPage, 2);
    EXPECT_FALSE(last->isEnd); // only "true" ends
    EXPECT_EQ(m_hub.dailyResearchList.At(0)->page, 1);
    // A page asked for another keyword starts the list over and names its keyword.
    ASSERT_TRUE(m_hub.RequestDailyResearchPage(1, 20, "2330", "DailyUI", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","isEnd":"true","totalPage":"1","researchList":[{"id":"s1"}]})"));
    ASSERT_EQ(OnlyEvent(), Event(EventDailyResearchListReady, 0));
    ASSERT_EQ(m_hub.dailyResearchList.Count(), 1);
    EXPECT_EQ(m_hub.dailyResearchList.At(0)->id, "s1");
    EXPECT_EQ(m_hub.dailyResearchList.key, "2330");

    ASSERT_TRUE(m_hub.RequestDailyResearchList("CG1", "DailyUI", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","researchList":[{"id":"r9","title":"Nine","link":"L","tags":"a,b"}]})"));
    ASSERT_EQ(OnlyEvent(), Event(EventDailyResearchListReady, 0));
    ASSERT_EQ(m_hub.dailyResearchList.Count(), 1);
    EXPECT_EQ(m_hub.dailyResearchList.At(0)->tags, "a,b");
    EXPECT_EQ(m_hub.dailyResearchList.At(0)->page, 0);

    // A failed course-groups reply is the only one that tells, and it keeps the group.
    ASSERT_TRUE(m_hub.RequestCourseGroups("DailyUI", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"943"})"));
    const std::vector<RecordedUiMessage> events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().id, EventCourseGroupsReady);
    EXPECT_EQ(events.back().a, 943);
    EXPECT_EQ(m_hub.courseGroupsText.Get(), "CG1");
}

TEST_F(MediaRequests, ResearchPageAddressAndWhatEachBodyCarries)
{
    ASSERT_TRUE(m_hub.RequestDailyResearch(4, "R1", "DailyUI", false));
    EXPECT_EQ(Names(*m_connection.sent.front()), WithDevice({ "memberToken", "productId", "type", "researchId" }));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","url":"https://example.test/r1.html"})"));
    EXPECT_EQ(OnlyEvent(), Event(EventDailyResearchReady, 0));
    EXPECT_EQ(m_hub.dailyResearchText.Get(), "https://example.test/r1.html");
    // The address is kept under the research asked.
    EXPECT_EQ(m_hub.dailyResearchAddresses.Get().at("R1"), "https://example.test/r1.html");
    ASSERT_TRUE(m_hub.RequestDailyResearch(2, "R1", "DailyUI", false));
    EXPECT_EQ(Names(*m_connection.sent.front()), WithDevice({ "memberToken", "productId", "type" }));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0"})"));
    EXPECT_EQ(m_hub.dailyResearchText.Get(), "");
    Events();

    // A keyword that is a JSON array goes into the research body as an array, into the media body as
    // a string.
    m_hub.courseGroupsText.Set("CG1");
    ASSERT_TRUE(m_hub.RequestDailyResearchPage(1, 20, "[1,2]", "DailyUI", false));
    EXPECT_NE(Body(*m_connection.Next()).find(R"("searchKeyword":[1,2])"), std::string::npos);

    LoadCategories();
    ASSERT_TRUE(m_hub.RequestMediaList("c1", 1, 20, "[1,2]", "InformationUI", false));
    EXPECT_NE(Body(*m_connection.Next()).find(R"("searchKeyword":"[1,2]")"), std::string::npos);
}

} // namespace

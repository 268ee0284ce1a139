// The pages that lay a native view over their area (the web view, the video player) close it while a
// message box or the main frame's product list is open (message 19), since it would cover them, and
// show the same address again once that has closed (message 18).
#include "tests/app/screens/news/NewsFixture.h"
#include "tests/app/screens/ServiceMarkupTexts.h"

#include "data/DataHubEvents.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/PlayVideoUI.h"
#include "screens/finance/AnalyseDailyUI.h"
#include "screens/frame/WebUI.h"
#include "screens/news/DailyInformationUI.h"
#include "screens/news/InformationUI.h"
#include "ui/ScreenEvents.h"
#include "ui/StockPageHost.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr const char* kResearch = "https://127.0.0.1:47443/files/files/research/";

class OneStockHost : public StockPageHost {
public:
    const std::string& GetCurrentSymbol() const override { return symbol; }
    StockInfo* GetOpenedStock() const override { return nullptr; }
    void ConsumeRealtimeItems() override { }
    std::string symbol { "2330" };
};

std::string ResearchList(const std::string& link)
{
    return std::string(R"({"result":"0","isEnd":"true","totalPage":"1","researchList":[{"id":"R1","researchTime":"2025-03-12 08:00",)")
        + R"("title":"每日研究","link":")" + link + R"(","stocks":"2330"}]})";
}

class NativeViews : public NewsScreenFixture {
protected:
    // What the native view shows: whether it is open, and the address it was given last.
    struct View {
        bool open { false };
        std::string address;
        bool operator==(const View&) const = default;
        friend void PrintTo(const View& view, std::ostream* out) { *out << (view.open ? "open at " : "closed at ") << view.address; }
    };
    View Web() const { return { platform.web->open, platform.web->opened.empty() ? std::string() : platform.web->opened.back() }; }
    View Video() const { return { platform.video.open, platform.video.played.empty() ? std::string() : platform.video.played.back() }; }

    // The page opened and shown.
    template <typename Page>
    Page* Show(Page* page)
    {
        EXPECT_TRUE(page->Open(true));
        page->SetVisible(true);
        Frames(1);
        return page;
    }

    OneStockHost host;
};

TEST_F(NativeViews, APageClosedUnderABoxShowsTheSameAddressAgainAfterIt)
{
    hub().courseGroupsText.Set("CG2025");
    struct Case {
        const char* name;
        std::function<UI*()> open; // shows the page and its item
        bool video;
    };
    const Case cases[] = {
        { "the web page",
            [this] {
                auto* page = new WebUI();
                EXPECT_TRUE(page->Open(true));
                page->SetPage("https://127.0.0.1:47443/files/files/own/notice.html", "公告");
                page->SetVisible(true);
                Frames(2);
                return page;
            },
            false },
        { "the information page's player page",
            [this] {
                UI* page = Show(new InformationUI());
                AnswerMember("NRV_O_16", R"({"result":"0","categoryList":[{"id":"c1","name":"盤前解析"}]})");
                Frames(1);
                AnswerMember("NRV_O_12",
                    R"({"result":"0","totalPage":"1","mediaList":[{"id":"v1","categoryId":"c1","title":"影音","originalLink":"https://v.example/a.mp4"}]})");
                Frames(1);
                return page;
            },
            false },
        { "the daily research page",
            [this] {
                UI* page = Show(new DailyInformationUI());
                AnswerMember("NRV_O_75", ResearchList(std::string(kResearch) + "B.html"));
                Frames(1);
                return page;
            },
            false },
        { "the daily research page, a report at the address the service gives",
            [this] {
                UI* page = Show(new DailyInformationUI());
                AnswerMember("NRV_O_75", ResearchList(""));
                Frames(1);
                AnswerMember("NRV_O_66", std::string(R"({"result":"0","url":")") + kResearch + R"(R1.html"})");
                Frames(2);
                return page;
            },
            false },
        { "the stock's daily report tab",
            [this] {
                UI* page = Show(new AnalyseDailyUI(host));
                Frames(1);
                AnswerMember("NRV_O_77", ResearchList(std::string(kResearch) + "R.html"));
                Frames(1);
                return page;
            },
            false },
        { "the video page",
            [this] {
                auto* page = new PlayVideoUI();
                EXPECT_TRUE(page->Open(true));
                page->SetMedia("https://127.0.0.1:47443/files/files/media/lesson.mp4");
                page->SetVisible(true);
                Frames(2);
                return page;
            },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = [&] { return c.video ? Video() : Web(); };
        UI* page = c.open();
        const View shown = view();
        ASSERT_TRUE(shown.open);
        ASSERT_FALSE(shown.address.empty());
        Post(EventMessageBoxShown);
        Frames(1);
        EXPECT_FALSE(view().open);
        Post(EventMessageBoxHidden);
        Frames(2);
        EXPECT_EQ(view(), shown);

        page->SetVisible(false);
        Frames(1);
        platform.web->Close();
        platform.video.Close();
        connection.sent.clear();
    }
}

// The address a report's page has arrives while a box covers the page: it shows once the box has gone.
TEST_F(NativeViews, AnAddressThatArrivesUnderABoxShowsAfterIt)
{
    Show(new DailyInformationUI());
    AnswerMember("NRV_O_75", ResearchList(""));
    Frames(1);
    Post(EventMessageBoxShown);
    Frames(1);
    AnswerMember("NRV_O_66", std::string(R"({"result":"0","url":")") + kResearch + R"(R1.html"})");
    Frames(2);
    EXPECT_FALSE(Web().open) << "it would cover the box";
    Post(EventMessageBoxHidden);
    Frames(2);
    EXPECT_EQ(Web(), (View { true, std::string(kResearch) + "R1.html" }));
}

// A web page shown without the main frame puts the service's kick-out notice in its own box.
TEST_F(NativeViews, AWebPagesKickOutNoticeIsShownAsItCame)
{
    auto* page = new WebUI();
    ASSERT_TRUE(page->Open(true));
    page->SetVisible(true);
    Frames(1);
    // Closing the box closes the page, so one notice carries every such text.
    std::string text;
    for (const std::string& part : servicemarkup::Texts())
        text += part + " | ";
    Post(EventKickOut, 0, 0, text);
    Frames(2);
    auto* box = dynamic_cast<CMessageBoxUI*>(page->GetCreateContext().messageBox);
    ASSERT_TRUE(box && box->IsVisible());
    EXPECT_EQ(servicemarkup::DrawnText(*box->GetTextViewer()), text);
}

} // namespace

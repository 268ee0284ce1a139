// The Kestrin gene, star and tactic pages on the headless host: which service each group code asks,
// the tabs the pages come back to, the tactic list reloaded after the editor, and the stock numbers
// of the replies in the stock list.
#include "tests/app/screens/dialogs/FakePlatform.h"
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/SentTransactions.h"
#include "tests/app/screens/strategy/StripTaps.h"
#include "tests/support/StringOverrides.h"

#include "data/DataHubEvents.h"
#include "data/GeneRecords.h"
#include "screens/kestrin/AnalyseKNFluidUI.h"
#include "screens/klinetab/AnalyseTavWavebandUI.h"
#include "screens/strategy/FilterEditUI.h"
#include "screens/strategy/PowerKNFilterPageframeUI.h"
#include "screens/strategy/PowerKNFivePageframeUI.h"
#include "screens/strategy/PowerKNPageframeUI.h"
#include "shell/Settings.h"
#include "ui/MainFrameAccess.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class KestrinPages : public PageFrameFixture {
protected:
    template <typename Page>
    Page* OpenPage()
    {
        hub().productType = 6;
        Page* page = OpenFrame<Page>();
        Frames(10);
        return page;
    }
    std::vector<RefPtr<HTTPRequest>> TakeTx(const std::string& txid) { return senttx::Take(connection.sent, txid); }
    // The group requests sent since the last look (Kestrin transactions, strategy-service codes).
    std::vector<std::string> SentNames()
    {
        std::vector<std::string> names;
        for (const auto& request : connection.sent) {
            std::string code;
            request->FindParam("txid", code);
            const std::string name = code.empty() ? request->url.substr(request->url.rfind('/') + 1) : code;
            if (name.rfind("VX_O", 0) == 0 || name.rfind("TUKS", 0) == 0)
                names.push_back(name);
        }
        connection.sent.clear();
        return names;
    }
    static StrategyGroupItem* Item(const ViewPageframeUI& page, std::size_t index) { return striptest::Item(page, index); }
    void AddTactic(const std::string& id, const std::string& title)
    {
        auto* tactic = new GameCenter::GeneTactics;
        tactic->id = id;
        tactic->title = title;
        hub().geneTacticsList.PushBack(tactic);
    }
    std::vector<std::string> Symbols()
    {
        std::vector<std::string> symbols;
        for (const auto& row : List()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }
};

TEST_F(KestrinPages, AGeneGroupAsksTheServiceItsCodePrefixNames)
{
    OverrideTexts("50002\t4\n50003\tGene\n50004\tVX_O_64\n50006\tTuks\n50007\tTUKS-10033b\n"
                  "50009\tShort\n50010\tVX\n50012\tOther\n50013\tVXO_1");
    PowerKNPageframeUI* page = OpenPage<PowerKNPageframeUI>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetGroupItems().size(), 4u);
    EXPECT_EQ(SentNames(), (std::vector<std::string> { "VX_O_64" }));
    const std::vector<std::vector<std::string>> expected = { { "TUKS-10033b" }, {}, {} };
    for (std::size_t k = 1; k < 4; ++k) {
        striptest::Tap(page->Strip(), *Item(*page, k));
        Frames(2);
        EXPECT_EQ(page->GetCurrentGroup(), Item(*page, k)) << "the tab is selected whatever its code";
        EXPECT_EQ(SentNames(), expected[k - 1]) << Item(*page, k)->id;
    }
}

TEST_F(KestrinPages, AStarGroupAsksByItsWholeCode)
{
    OverrideTexts("50200\t4\n50208\tOther\n50209\t2stars");
    PowerKNFivePageframeUI* page = OpenPage<PowerKNFivePageframeUI>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetGroupItems().size(), 4u);
    EXPECT_EQ(SentNames(), (std::vector<std::string> { "VX_O_99" }));
    const std::vector<std::vector<std::string>> expected = { { "VX_O_100" }, { "VX_O_89" }, {} };
    for (std::size_t k = 1; k < 4; ++k) {
        striptest::Tap(page->Strip(), *Item(*page, k));
        Frames(2);
        EXPECT_EQ(SentNames(), expected[k - 1]) << Item(*page, k)->id;
    }
}

TEST_F(KestrinPages, TheGenePageComesBackAtItsFirstGroupTheStarPageAtItsLast)
{
    {
        PowerKNPageframeUI* page = OpenPage<PowerKNPageframeUI>();
        ASSERT_NE(page, nullptr);
        striptest::Tap(page->Strip(), *Item(*page, 2));
        page->SetVisible(false);
        page->SetVisible(true);
        Frames(5);
        EXPECT_EQ(page->GetCurrentGroup(), Item(*page, 0));
        EXPECT_TRUE(Item(*page, 0)->selected);
        page->Close();
        Frames(2);
    }
    PowerKNFivePageframeUI* star = OpenPage<PowerKNFivePageframeUI>();
    ASSERT_NE(star, nullptr);
    striptest::Tap(star->Strip(), *Item(*star, 2));
    star->SetVisible(false);
    star->SetVisible(true);
    Frames(5);
    EXPECT_EQ(star->GetCurrentGroup()->id, "new");
    EXPECT_EQ(star->Strip().ScrollPosition(), 0) << "every relayout scrolls back to the first tab";
}

TEST_F(KestrinPages, TheRepliedNumbersFillTheListAndALeftGroupsReplyIsDropped)
{
    PowerKNPageframeUI* page = OpenPage<PowerKNPageframeUI>();
    ASSERT_NE(page, nullptr);
    Post(EventKestrinStocksReady, 0, 0, PageTag(), "2330,,2317,");
    Frames(2);
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "2330", "2317" }));
    // A group left and asked again before the first reply came: that reply is not applied, and
    // the list shows none of the group left meanwhile.
    striptest::Tap(page->Strip(), *Item(*page, 1));
    const std::string left = PageTag();
    striptest::Tap(page->Strip(), *Item(*page, 0));
    EXPECT_TRUE(Symbols().empty());
    Post(EventKestrinStocksReady, 0, 0, left, "2317");
    Frames(2);
    EXPECT_TRUE(Symbols().empty());
    Post(EventKestrinStocksReady, 0, 0, PageTag(), "2317");
    Frames(2);
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "2317" }));
    // The strategy service's 401 renews the market-data token; the Kestrin service's does nothing.
    Post(EventKestrinStocksReady, 401, 0, PageTag());
    Frames(1);
    EXPECT_FALSE(hub().authInFlight.Get());
    striptest::Tap(page->Strip(), *Item(*page, 3));
    Post(EventStrategyStocksReady, 401, 0, PageTag());
    Frames(1);
    EXPECT_TRUE(hub().authInFlight.Get());
}

// A group's stocks the strategy service refused for want of a token are asked for again once the
// new token comes, instead of the list staying at its loading line; another token asks nothing more.
TEST_F(KestrinPages, TheNewTokenAsksAgainForARefusedOrUnaskedGroup)
{
    PowerKNPageframeUI* page = OpenPage<PowerKNPageframeUI>();
    ASSERT_NE(page, nullptr);
    striptest::Tap(page->Strip(), *Item(*page, 3));
    Frames(2);
    const std::vector<std::string> asked = SentNames();
    ASSERT_EQ(asked.size(), 1u);
    Post(EventStrategyStocksReady, 401, 0, PageTag());
    Frames(2);
    EXPECT_TRUE(SentNames().empty());
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(2);
    EXPECT_EQ(SentNames(), asked) << "asked again with the new token";
    Post(EventAuthTokenReady, 0);
    Frames(2);
    EXPECT_TRUE(SentNames().empty()) << "once";

    // A group the hub could not ask for without a token (as while it renews one) goes with the token.
    hub().marketDataToken.Set({});
    striptest::TapInSight(page->Strip(), *Item(*page, 0));
    Frames(2);
    SentNames();
    const std::string screening = Item(*page, 3)->id;
    ASSERT_EQ(screening.rfind("TUKS", 0), 0u) << screening;
    striptest::TapInSight(page->Strip(), *Item(*page, 3));
    Frames(2);
    EXPECT_TRUE(SentNames().empty());
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(2);
    EXPECT_EQ(SentNames(), std::vector<std::string> { screening }) << "asked with the token";
}

// The information links of the pages and tabs are pages of the file server the settings name, as the
// manuals are, wherever the settings place the server.
TEST_F(KestrinPages, TheInfoLinksArePagesOfTheConfiguredFileServer)
{
    struct Link {
        const char* what;
        std::function<CustomUI*()> open;
        const char* button;
        const char* page;
    };
    const Link links[] = {
        { "gene page", [this] { return OpenPage<PowerKNPageframeUI>(); }, "InfoButton", "pages/gene.html" },
        { "tactic page",
            [this] {
                AddTactic("7", "Value");
                PowerKNFilterPageframeUI* page = OpenPage<PowerKNFilterPageframeUI>();
                Post(EventKestrinTacticsReady, 0, 0);
                Frames(2);
                return page;
            },
            "InfoButton", "pages/filter.html" },
        { "river tab",
            [this] {
                auto* tab = new AnalyseKNFluidUI(*OpenPage<ViewPageframeUI>());
                EXPECT_TRUE(tab->Open(true));
                return tab;
            },
            "InfoButton2", "pages/river.html" },
        { "swing band tab",
            [this] {
                auto* tab = new AnalyseTavWavebandUI(*OpenPage<ViewPageframeUI>());
                EXPECT_TRUE(tab->Open(true));
                return tab;
            },
            "InfoButton", "pages/waveband.html" },
    };
    Settings& settings = Settings::Instance();
    const std::string kept = settings.Get("service.files.base");
    for (const Link& link : links) {
        SCOPED_TRACE(link.what);
        FakePlatform platform;
        CustomUI* screen = link.open();
        ASSERT_NE(screen, nullptr);
        VC_Control* info = ControlOf(*screen, link.button);
        ASSERT_NE(info, nullptr);
        const ControlHandlers handlers = info->GetHandlers();
        ASSERT_TRUE(handlers.OnClick);
        settings.Set("service.files.base", "https://files.example.com/q/files/");
        handlers.OnClick(info);
        settings.Set("service.files.base", kept);
        EXPECT_EQ(platform.documents, (std::vector<std::string> { std::string("https://files.example.com/q/files/") + link.page }));
        Release();
        Host(1280, 720);
        PrepareHub();
    }
}

TEST_F(KestrinPages, TheTacticPageListsTheSavedTacticsAndAsksForTheChosenOnesStocks)
{
    AddTactic("7", "Value");
    AddTactic("9", "Growth");
    PowerKNFilterPageframeUI* page = OpenPage<PowerKNFilterPageframeUI>();
    ASSERT_NE(page, nullptr);
    const auto listed = TakeTx("VX_O_102");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front()->tag, "");
    EXPECT_TRUE(page->GetGroupItems().empty()) << "the tabs wait for the reply";
    Post(EventKestrinTacticsReady, 0, 0);
    Frames(2);
    ASSERT_EQ(page->GetGroupItems().size(), 2u);
    EXPECT_EQ(page->GetGroupItems()[1]->displayName, "Growth");
    auto stocks = TakeTx("VX_O_63");
    ASSERT_EQ(stocks.size(), 1u);
    EXPECT_EQ(senttx::Param(*stocks.front(), "tacticsId"), "7");
    const std::string first = stocks.front()->tag;
    striptest::Tap(page->Strip(), *Item(*page, 1));
    stocks = TakeTx("VX_O_63");
    ASSERT_EQ(stocks.size(), 1u);
    EXPECT_EQ(senttx::Param(*stocks.front(), "tacticsId"), "9");
    // The first tactic's reply comes first and is dropped; the second's fills the list.
    Post(EventKestrinTacticStocksReady, 0, 0, first, "2330");
    Frames(2);
    EXPECT_TRUE(Symbols().empty());
    Post(EventKestrinTacticStocksReady, 0, 0, stocks.front()->tag, "2330");
    Frames(2);
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "2330" }));
}

TEST_F(KestrinPages, AfterTheEditorDeletedTheChosenTacticTheFirstLeftIsChosen)
{
    AddTactic("7", "Value");
    AddTactic("9", "Growth");
    AddTactic("11", "Yield");
    PowerKNFilterPageframeUI* page = OpenPage<PowerKNFilterPageframeUI>();
    ASSERT_NE(page, nullptr);
    Post(EventKestrinTacticsReady, 0, 0);
    Frames(2);
    striptest::Tap(page->Strip(), *Item(*page, 1));
    Click(ControlOf(*page, "EditButton"));
    Frames(2);
    FilterEditUI* editor = page->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsVisible());
    connection.sent.clear();
    // The editor closes: the page asks for the tactics again, whatever the editor did.
    hub().geneTacticsList.Clear();
    AddTactic("7", "Value");
    AddTactic("11", "Yield");
    editor->SetModalResult(UI::ResultCancel);
    editor->SetVisible(false);
    Frames(2);
    EXPECT_EQ(TakeTx("VX_O_102").size(), 1u);
    Post(EventKestrinTacticsReady, 0, 0);
    Frames(2);
    EXPECT_EQ(page->GetCurrentGroup()->id, "7");
    EXPECT_EQ(page->GetRememberedGroupId(), "7");
    // None left: an empty strip, no request, the list as it was. (The replies of the two tactics
    // asked before the reload are dropped; the third fills the list.)
    const std::vector<std::string> tags = PageTags();
    ASSERT_GE(tags.size(), 3u);
    for (std::size_t reply = tags.size() - 3; reply < tags.size(); ++reply) {
        Post(EventKestrinTacticStocksReady, 0, 0, tags[reply], "2330");
        Frames(2);
    }
    ASSERT_EQ(Symbols(), (std::vector<std::string> { "2330" }));
    hub().geneTacticsList.Clear();
    connection.sent.clear();
    Post(EventKestrinTacticsReady, 0, 0);
    Frames(2);
    EXPECT_TRUE(page->GetGroupItems().empty());
    EXPECT_EQ(page->GetCurrentGroup(), nullptr);
    EXPECT_TRUE(TakeTx("VX_O_63").empty());
    EXPECT_EQ(Symbols(), (std::vector<std::string> { "2330" }));
}

// The main frame as the dialogs see it: shown, with its page area below a bar of 140 design pixels.
class FrameAboveThePage : public MainFrameAccess {
public:
    explicit FrameAboveThePage(UI& screen)
        : screen(screen)
    {
    }
    UI* GetFrameScreen() override { return &screen; }
    void GetContentRect(Rect& rect, int) override { rect = content; }
    void OpenMainPage(bool) override { }

    UI& screen;
    Rect content;
};

struct WindowSize {
    int width, height;
};

// Opened by the tactic page below the main frame's bar, the editor stands in the middle of the
// whole window at every size, as the design letter-boxed across the window's width, and dims the
// window behind it with its backdrop.
TEST_F(KestrinPages, TheEditorStandsInTheMiddleOfTheWholeWindowWithItsBackdropBehind)
{
    PowerKNFilterPageframeUI* page = OpenPage<PowerKNFilterPageframeUI>();
    ASSERT_NE(page, nullptr);
    FrameAboveThePage frame(*page);
    frame.content = { 0, 93, 1280, 720 };
    SetMainFrame(&frame);
    const struct Unregister {
        ~Unregister() { SetMainFrame(nullptr); }
    } unregister;
    Click(ControlOf(*page, "EditButton"));
    Frames(2);
    FilterEditUI* editor = page->Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsVisible());
    const WindowSize sizes[] = { { 1280, 720 }, { 1920, 1024 }, { 2560, 1440 }, { 1600, 700 } };
    for (const WindowSize& size : sizes) {
        const float scale = static_cast<float>(size.width) / 1920.0f;
        frame.content = { 0, static_cast<int>(140 * scale), size.width, size.height };
        if (size.width != 1280)
            context->Resize(size.width, size.height, true);
        Frames(2);
        const VC_Control* board = ControlOf(*editor, "BoardPanel");
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        EXPECT_NEAR(board->GetLeft() + board->GetWidth() / 2, size.width / 2, 2) << at;
        EXPECT_NEAR(board->GetTop() + board->GetHeight() / 2, size.height / 2, 2) << at;
        EXPECT_NEAR(board->GetWidth(), 960 * scale, 2) << at;
        // The board ends a margin below its buttons, with no empty band under them.
        const VC_Control* ok = ControlOf(*editor, "OkButton");
        const int below = board->GetTop() + board->GetHeight() - (ok->GetTop() + ok->GetHeight());
        EXPECT_GE(below, 0) << at;
        EXPECT_LE(below, 24.0f * static_cast<float>(board->GetWidth()) / 960.0f + 1) << at;
        // The backdrop: the see-through base panel that the screen base paints over the window.
        ASSERT_NE(editor->GetBackgroundPanel(), nullptr) << at;
        EXPECT_GT(editor->GetBackgroundColor().a, 0.0f) << at;
        EXPECT_LT(editor->GetBackgroundColor().a, 1.0f) << at;
        EXPECT_TRUE(editor->IsModal()) << at;
    }
}

// The page's group tabs show their whole names or wait, past the strip's edge, until it is scrolled
// to them, at the smallest and the largest window: no tab reads "主力…".
TEST_F(KestrinPages, TheGroupTabsShowWholeNamesAtTheSmallestAndLargestWindow)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        PowerKNPageframeUI* page = OpenPage<PowerKNPageframeUI>();
        ASSERT_NE(page, nullptr);
        ASSERT_GE(page->GetGroupItems().size(), 4u);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        EXPECT_EQ(striptest::BandFindings(record, "PowerKNPageframeUI"), "");
        const std::vector<std::string> tabs = striptest::ShownTabs(record, "PowerKNPageframeUI");
        ASSERT_GE(tabs.size(), 3u);
        for (std::size_t k = 0; k < tabs.size(); ++k)
            EXPECT_EQ(tabs[k], Item(*page, k)->displayName);
    }
}

// The groups past the strip's edge are within reach: its end says more lies beyond it and the
// wheel over the strip or a tap on that mark brings each of them in, at the smallest and the largest
// window.
TEST_F(KestrinPages, EveryGroupIsBroughtIntoTheStripByTheWheelOrItsEndMark)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        PowerKNPageframeUI* page = OpenPage<PowerKNPageframeUI>();
        ASSERT_NE(page, nullptr);
        striptest::ExpectEveryGroupWithinReach(*context, *page, "PowerKNPageframeUI", UserFolder() + "check.txt", [this] { Frames(1); });
    }
}

} // namespace

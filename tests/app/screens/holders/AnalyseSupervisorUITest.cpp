// The directors' and supervisors' tab: its requests and replies, the holder groups with their list and
// pie, the company rows with their layout and scrolling, and the related stocks' links.
#include "screens/holders/AnalyseSupervisorUI.h"

#include "tests/app/screens/holders/HolderTabFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/HolderRecords.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AnalyseSupervisorUITest : public HolderTabFixture<AnalyseSupervisorUI> {
protected:
    void HoldHoldings(std::array<int32_t, 5> columns, const std::string& symbol = "2330")
    {
        auto& list = hub().supervisorHoldingList;
        list.Clear();
        auto* record = new GameCenter::SupervisorData();
        record->column0 = "202502";
        record->column1 = columns[0];
        record->column2 = columns[1];
        record->column3 = columns[2];
        record->column4 = columns[3];
        record->column5 = columns[4];
        list.PushBack(record);
        KeyFor(list, symbol);
    }
    void HoldBasicData(const std::string& related, const std::string& address = "台北市")
    {
        auto& list = hub().basicDataList;
        list.Clear();
        auto* record = new GameCenter::BasicData();
        record->column0 = "2025";
        record->column4 = "董事長<甲>";
        record->column6 = 259325;
        record->column8 = address;
        record->column9 = "02-1234";
        record->column28 = 1234;
        record->column19 = related;
        record->column20 = "2303";
        list.PushBack(record);
        KeyFor(list, "2330");
    }
    size_t Requests(const std::string& set) { return TakeSent(set + "/2330/999").size(); }
    // The press point over the laid-out item of a row's document, relative to the row panel.
    std::pair<int, int> PointOver(const SupervisorContentRow& row, const HtmlItem& item) const
    {
        const VC_Control* panel = tab->dataListPanel;
        const VC_Control* viewer = tab->contentViewer;
        return { viewer->GetLeft() - panel->GetLeft() + item.x + item.width / 2,
            row.top - tab->ScrollPosition() + (viewer->GetTop() - panel->GetTop()) + item.y + item.height / 2 };
    }
};

TEST_F(AnalyseSupervisorUITest, WithoutAStockBothAreasSayNoDataAndNothingIsAsked)
{
    page.symbol.clear();
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    EXPECT_EQ(Requests("BU25-15030a") + Requests("BU25-14681a"), 0u);
    EXPECT_FALSE(tab->sharesLabel->IsVisible());
    EXPECT_FALSE(tab->sharesTitleLabel->IsVisible());
    EXPECT_TRUE(tab->holdingsMissing);
    EXPECT_TRUE(tab->basicDataMissing);
    EXPECT_EQ(tab->noDataLabel->GetCaption(), GetString(88));
    painter.Clear();
    tab->DrawPie(tab->piePanel);
    tab->DrawRows(tab->dataListPanel);
    EXPECT_EQ(painter.StampsOf(tab->noDataLabel).size(), 2u);
}

// Each set is asked once while the hub holds none of the stock's; its reply builds the groups and the rows.
TEST_F(AnalyseSupervisorUITest, EachSetIsAskedOnceAndItsReplyBuildsThePage)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    EXPECT_EQ(Requests("BU25-15030a"), 1u);
    EXPECT_EQ(Requests("BU25-14681a"), 1u);
    EXPECT_EQ(tab->sharesLabel->GetCaption(), "- -");
    EXPECT_EQ(tab->noDataLabel->GetCaption(), GetString(87));

    HoldHoldings({ 50, 250, 250, 100, 1000000 });
    tab->Event(EventSupervisorHoldingsReady);
    EXPECT_EQ(tab->sharesLabel->GetCaption(), "1,000,000");
    ASSERT_EQ(tab->distribListBox->CellCount(), 15u);
    EXPECT_EQ(tab->distribListBox->CellText(0), GetString(191));
    // The rest of the total, less groups 2 to 4 (group 1 is a part of them).
    EXPECT_EQ(tab->distribListBox->CellText(13), "999,400");
    EXPECT_EQ(tab->distribListBox->CellText(14), GetString(9, static_cast<double>(999400 * 100.0f / 1000000.0f)));
    // Group 1 is listed, not drawn: four sectors of the disc.
    painter.Clear();
    tab->DrawPie(tab->piePanel);
    ASSERT_EQ(painter.fans.size(), 4u);
    EXPECT_EQ(painter.fans[0].picture, tab->colorPanel);
    EXPECT_EQ(painter.fans[0].left, static_cast<float>(tab->colorPanel->GetLeft()));
    EXPECT_FLOAT_EQ(painter.fans[0].tint.b, tab->slices[1].colour.b);

    HoldBasicData("2303,,2317");
    tab->Event(EventBasicDataReady);
    ASSERT_EQ(tab->rows.size(), 16u);
    EXPECT_EQ(tab->rows[0].title, GetString(1101));
    EXPECT_EQ(tab->rows[1].title, GetString(1117));
    // Capital in thousands shows in dollars; the address falls back to the telephone when empty.
    EXPECT_EQ(tab->rows[2].document->CollectItems().at(0)->text, "259,325,000");
    EXPECT_EQ(tab->rows[0].document->CollectItems().at(0)->text, "董事長<甲>");

    // The hub holds both now: showing the page again asks for nothing.
    tab->SetVisible(false);
    tab->SetVisible(true);
    Frames(2);
    EXPECT_EQ(Requests("BU25-15030a") + Requests("BU25-14681a"), 0u);
    EXPECT_EQ(tab->rows.size(), 16u);
    EXPECT_EQ(tab->slices.size(), 5u);
}

// Whichever group holds nearly all the shares, its percentage stays readable: the bar, in the
// slice's colour however light, stands left of the figure, never under it.
TEST_F(AnalyseSupervisorUITest, AGroupsPercentageNeverStandsOnItsBar)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    const std::array<int32_t, 5> holdings[] = { { 940, 950, 10, 10, 1000 }, { 10, 10, 940, 10, 1000 }, { 10, 10, 10, 940, 1000 },
        { 10, 10, 10, 10, 1000 } };
    for (const auto& columns : holdings) {
        HoldHoldings(columns);
        tab->Event(EventSupervisorHoldingsReady);
        ASSERT_EQ(tab->distribListBox->CellCount(), 15u);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        ASSERT_TRUE(record.Shows("AnalyseSupervisorUI"));
        EXPECT_EQ(screentest::FindingsOf(record, "AnalyseSupervisorUI"), "") << columns[0] << "," << columns[1] << "," << columns[2] << "," << columns[3];
    }
}

TEST_F(AnalyseSupervisorUITest, AnEmptyOrZeroHoldingHidesTheTotalAndDrawsNoPie)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    HoldHoldings({ 1, 1, 1, 1, 0 });
    tab->Event(EventSupervisorHoldingsReady);
    EXPECT_FALSE(tab->sharesLabel->IsVisible());
    EXPECT_EQ(tab->distribListBox->CellCount(), 0u);
    EXPECT_FALSE(tab->holdingsMissing);
    hub().supervisorHoldingList.Clear();
    tab->Event(EventSupervisorHoldingsReady);
    EXPECT_FALSE(tab->sharesLabel->IsVisible());
    painter.Clear();
    tab->DrawPie(tab->piePanel);
    EXPECT_TRUE(painter.fans.empty());
    EXPECT_TRUE(painter.stamps.empty());
}

// A 401 asks for a new token; once it comes, only the set still missing is asked again. Another
// error leaves the page waiting.
TEST_F(AnalyseSupervisorUITest, AnExpiredTokenIsRenewedAndTheMissingSetAskedAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    Requests("BU25-15030a");
    Requests("BU25-14681a");
    tab->Event(EventSupervisorHoldingsReady, 401);
    EXPECT_TRUE(hub().authInFlight.Get()) << "the hub asks for a new token";
    HoldBasicData("");
    tab->Event(EventBasicDataReady);
    hub().marketDataToken.Set("token");
    tab->Event(EventAuthTokenReady);
    Frames(2);
    EXPECT_EQ(Requests("BU25-15030a"), 1u);
    EXPECT_EQ(Requests("BU25-14681a"), 0u);
    tab->Event(EventSupervisorHoldingsReady, 500);
    EXPECT_EQ(tab->sharesLabel->GetCaption(), "- -");
}

// A stock change empties the page back to waiting, and the next frame asks for the new stock.
TEST_F(AnalyseSupervisorUITest, AnotherStockEmptiesThePageAndAsksForIt)
{
    HoldHoldings({ 50, 250, 250, 100, 1000 });
    HoldBasicData("2303");
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    ASSERT_EQ(tab->rows.size(), 16u);
    page.symbol = "2317";
    tab->Event(EventStockOpened);
    EXPECT_TRUE(tab->rows.empty());
    EXPECT_TRUE(tab->slices.empty());
    EXPECT_EQ(tab->sharesLabel->GetCaption(), "- -");
    Frames(2);
    // The lists still hold 2330's records: 2317's are asked for.
    EXPECT_EQ(TakeSent("BU25-15030a/2317/999").size(), 1u);
    EXPECT_EQ(TakeSent("BU25-14681a/2317/999").size(), 1u);
    EXPECT_TRUE(tab->rows.empty());
}

// Rows of one line are as high as the title; the related stocks' rows hold links whose press gives
// their code; a press on a plain row's value or between two links gives none.
TEST_F(AnalyseSupervisorUITest, RowsStackAndTheirLinksGiveTheirStock)
{
    HoldHoldings({ 50, 250, 250, 100, 1000 });
    HoldBasicData("2303,,2317,9999,2382");
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    ASSERT_EQ(tab->rows.size(), 16u);
    const int titleHeight = tab->titleLabel->GetHeight();
    EXPECT_EQ(tab->rows[0].top, 0);
    EXPECT_EQ(tab->rows[0].height, titleHeight);
    for (size_t i = 1; i < tab->rows.size(); ++i)
        EXPECT_EQ(tab->rows[i].top, tab->rows[i - 1].top + tab->rows[i - 1].height) << i;

    const SupervisorContentRow& links = tab->rows[AnalyseSupervisorUI::kFirstLinkRow];
    std::vector<const HtmlItem*> linked;
    const HtmlItem* separator = nullptr;
    for (const HtmlItem* item : links.document->CollectItems()) {
        if (!item->link.empty())
            linked.push_back(item);
        else if (item->text.find(',') != std::string::npos && !separator)
            separator = item;
    }
    ASSERT_GE(linked.size(), 3u);
    const auto [x, y] = PointOver(links, *linked[0]);
    EXPECT_EQ(tab->LinkAt(x, y), "2303");
    const auto [x3, y3] = PointOver(links, *linked.back());
    EXPECT_EQ(tab->LinkAt(x3, y3), "2382");
    ASSERT_NE(separator, nullptr);
    const auto [sx, sy] = PointOver(links, *separator);
    EXPECT_EQ(tab->LinkAt(sx, sy), "");
    // The chairman's value, in a row that takes no press.
    const auto [px, py] = PointOver(tab->rows[0], *tab->rows[0].document->CollectItems().at(0));
    EXPECT_EQ(tab->LinkAt(px, py), "");
}

// Content taller than the panel scrolls by the difference; rows moved out of the panel are not painted.
TEST_F(AnalyseSupervisorUITest, TheRowsScrollWithinTheirPanel)
{
    HoldBasicData("2303");
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    ASSERT_EQ(tab->rows.size(), 16u);
    const int content = tab->rows.back().top + tab->rows.back().height;
    const int panelHeight = tab->dataListPanel->GetHeight();
    EXPECT_EQ(tab->scrollBar->GetMax(), std::max(0, content - panelHeight));

    // Squeezed to a short panel, the rows scroll.
    tab->dataListPanel->SetHeight(100);
    tab->RebuildCompanyRows();
    EXPECT_EQ(tab->scrollBar->GetMax(), content - 100);
    tab->scrollBar->SetPosition(tab->rows[3].top);
    painter.Clear();
    tab->DrawRows(tab->dataListPanel);
    const auto titles = painter.StampsOf(tab->titleLabel);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front()->caption, tab->rows[3].title);
    EXPECT_EQ(titles.front()->top, tab->titleLabel->GetTop());
    for (const auto* stamp : titles)
        EXPECT_LT(stamp->top, tab->titleLabel->GetTop() + 100);
}

// A resize while the basic data are on their way keeps the waiting text.
TEST_F(AnalyseSupervisorUITest, AResizeWhileWaitingKeepsTheWaitingText)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    tab->SetSize(1000, 600);
    Frames(1);
    EXPECT_FALSE(tab->basicDataMissing);
    EXPECT_EQ(tab->noDataLabel->GetCaption(), GetString(87));
}


// The frame may open another stock while the tab is hidden: shown again, the tab lists none of the
// stock before's company rows (its chairman, capital, address) while the new stock's are awaited.
TEST_F(AnalyseSupervisorUITest, ShownAgainOnAnotherStockItListsNoneOfTheStockBeforesCompanyRows)
{
    HoldHoldings({ 50, 250, 250, 100, 1000 });
    HoldBasicData("2303");
    ASSERT_NO_FATAL_FAILURE(OpenTab(3));
    ASSERT_EQ(tab->rows.size(), 16u);
    tab->SetVisible(false);
    page.symbol = "2317";
    tab->SetVisible(true);
    Frames(2);
    EXPECT_TRUE(tab->rows.empty()) << "the company rows of the stock before under the new one";
    EXPECT_TRUE(tab->slices.empty());
    EXPECT_EQ(TakeSent("BU25-14681a/2317/999").size(), 1u);
    // Shown again on the same stock, the rows come back from the lists the hub holds.
    HoldBasicData("2303");
    page.symbol = "2330";
    tab->SetVisible(false);
    tab->SetVisible(true);
    Frames(2);
    EXPECT_EQ(tab->rows.size(), 16u);
}

} // namespace

// The notices about an order's outcome as the order-entry screen's message box shows them: at every
// window size an order's number keeps its caption whole on its own line, and a number the service
// gave shows as itself.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/HtmlLine.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/OrderSession.h"
#include "screens/order/TransactionUI.h"
#include "shell/Settings.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class OrderNotices : public ScreenFixture {
protected:
    // The account's readings go to the test's connection, which leaves them unanswered: no notice
    // of the screen's own comes between the ones shown.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Settings::Instance().Set("service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do");
        Settings::Instance().Set("service.trade.base", "https://state.test/trade/");
    }
    void TearDown() override
    {
        if (context)
            hub().ClearTradeStateToken();
        Release();
        Settings::Instance().Set("service.palvick.data_trans_url", "");
        Settings::Instance().Set("service.trade.base", "");
        ScreenFixture::TearDown();
    }
    // The lines of the box's text as read: word joiners left out, a no-break space a space.
    static std::vector<std::string> Lines(const VC_HTMLViewer& viewer)
    {
        std::vector<std::string> lines;
        for (const auto& line : viewer.GetDocument()->lines) {
            std::string text;
            for (const HtmlItem& item : line->items)
                text += item.text;
            for (std::size_t at; (at = text.find("\u2060")) != std::string::npos;)
                text.erase(at, 3);
            for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;)
                text.replace(at, 2, " ");
            lines.push_back(std::move(text));
        }
        return lines;
    }
};

TEST_F(OrderNotices, AnOrderNumberKeepsItsCaptionOnItsLineAtEverySize)
{
    // One number, two, and one that is no markup however it reads.
    const std::pair<std::string, std::string> numbers[] = { { "O2025031200004", "O2025031200004" },
        { "O2025031200001、O2025031200004", "O2025031200001" }, { "O<b>7</b>&8", "O<b>7</b>&8" } };
    const std::pair<int, int> sizes[] = { { 1280, 720 }, { 1536, 864 }, { 1920, 1080 }, { 2560, 1440 } };
    for (const auto& [width, height] : sizes) {
        Host(width, height);
        auto* screen = new TransactionUI();
        screen->SetOrderTarget("2330", 0, -1);
        ASSERT_TRUE(screen->Open(true));
        auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
        ASSERT_TRUE(box && box->GetTextViewer());
        for (int text = OrderStateUnconfirmedLike; text <= ChangeStateUnconfirmed; ++text) {
            for (const auto& [argument, first] : numbers) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", text " + std::to_string(text) + ", " + argument);
                ASSERT_TRUE(screen->ShowMessageBox(OrderSession::Notice { text, argument }.Html(), "order",
                    MessageBoxRequest::ButtonsOk, 0, true));
                Frames(2);
                const std::vector<std::string> lines = Lines(*box->GetTextViewer());
                std::string shown;
                for (const std::string& line : lines)
                    shown += "[" + line + "]";
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                    [&](const std::string& line) { return line.find("委託書號 " + first) != std::string::npos; }))
                    << shown;
                Post(EventConfirm);
                Frames(20);
            }
        }
        Release();
    }
}

TEST_F(OrderNotices, ANoticeNamingFiveOrdersStandsInsideItsBoxAtEverySize)
{
    std::string five;
    for (int i = 1; i <= 5; ++i)
        five += std::string(five.empty() ? "" : "、") + "O202503120000" + std::to_string(i);
    const std::pair<int, int> sizes[] = { { 1280, 720 }, { 1920, 1080 }, { 2560, 1440 } };
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        auto* screen = new TransactionUI();
        screen->SetOrderTarget("2330", 0, -1);
        ASSERT_TRUE(screen->Open(true));
        auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
        ASSERT_TRUE(box && box->GetTextViewer());
        ASSERT_TRUE(screen->ShowMessageBox(OrderSession::Notice { OrderStateUnconfirmedLike, five }.Html(), "order",
            MessageBoxRequest::ButtonsOk, 0, true));
        Frames(2);
        const VC_HTMLViewer& viewer = *box->GetTextViewer();
        const VC_Control* board = box->GetBoardPanel();
        const VC_Control* title = ControlOf(*box, "TitleLabel");
        const VC_Control* divider = ControlOf(*box, "SeperatorPanel1");
        const VC_Control* ok = ControlOf(*box, "OkButton");
        ASSERT_TRUE(board && title && divider && ok);
        // Every line in the viewer, which stands under the title and above the divider and OK, all
        // of it on the board.
        EXPECT_LE(viewer.contentHeight, viewer.GetHeight());
        EXPECT_GE(viewer.GetTop(), title->GetTop() + title->GetHeight());
        EXPECT_LE(viewer.GetTop() + viewer.GetHeight(), divider->GetTop());
        EXPECT_LE(divider->GetTop(), ok->GetTop());
        EXPECT_GE(title->GetTop(), board->GetTop());
        EXPECT_LE(ok->GetTop() + ok->GetHeight(), board->GetTop() + board->GetHeight());
        EXPECT_GE(Lines(viewer).size(), 3u);
        if (width == 1280) {
            Frames(10); // the box's fade-in, before its picture
            Save("order_notice_five_orders_1280x720");
        }
        Post(EventConfirm);
        Frames(20);
        Release();
    }
}

} // namespace

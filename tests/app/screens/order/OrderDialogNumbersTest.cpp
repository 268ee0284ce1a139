// Two orders of the order-entry screen's list alike in every column: the cancel and the change
// dialog of each row show its order's number, the number the notices about an order's outcome name
// it by, whole in the dialog's list.
#include "tests/app/screens/ScreenFixture.h"

#include "data/DataHubEvents.h"
#include "data/TradeStateRecords.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/display/DrawObserver.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/order/OrderSession.h"
#include "screens/order/TransactionDeleteUI.h"
#include "screens/order/TransactionEditUI.h"
#include "screens/order/TransactionUI.h"
#include "shell/StringPreset.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The texts a frame draws, with their boxes.
class DrawnTexts : public DrawObserver {
public:
    DrawnTexts() { SetDrawObserver(this); }
    ~DrawnTexts() override { SetDrawObserver(nullptr); }
    DrawnTexts(const DrawnTexts&) = delete;
    DrawnTexts& operator=(const DrawnTexts&) = delete;
    void BeginPaint(const CanvasOwner&) override { }
    void BeginCell(const Rect&) override { }
    void EndPaint() override { }
    void Text(const std::string& text, const Rect& box, std::uint32_t) override { texts.emplace_back(text, box); }
    void EndText() override { }
    std::vector<Rect> Boxes(const std::string& text) const
    {
        std::vector<Rect> boxes;
        for (const auto& [drawn, box] : texts) {
            if (drawn == text)
                boxes.push_back(box);
        }
        return boxes;
    }
    std::vector<std::pair<std::string, Rect>> texts;
};

class OrderNumbers : public ScreenFixture {
protected:
    void TearDown() override
    {
        screen = nullptr;
        Release();
        ScreenFixture::TearDown();
    }
    void Pool(const char* stock)
    {
        auto* row = new GameCenter::InventoryData;
        row->stock_code = stock;
        row->stock_name = "泰光";
        row->isPoolRow = true;
        hub().inventoryList.PushBack(row);
    }
    void Order(const std::string& json)
    {
        TreeNode tree;
        ASSERT_TRUE(JsonDocument(&tree).ParseObject(json)) << json;
        auto* order = new GameCenter::OrderData;
        order->ReadJson(tree);
        hub().orderList.PushBack(order);
    }
    // A press on a button drawn in an order row: the cancel button, or the change button after it.
    void ClickRowButton(std::size_t row, bool change)
    {
        const auto* header = ControlOf<VC_Listbox>(*screen, "RequestListBox");
        VC_Control* del = ControlOf(*screen, "DelButton");
        VC_Control* edit = ControlOf(*screen, "EditButton");
        VC_Control* panel = ControlOf(*screen, "RequestPanel");
        ASSERT_TRUE(header && del && edit && panel);
        VC_Control* button = change ? edit : del;
        const int shift = header->GetColumnWidth(0) + (change ? del->GetWidth() + del->GetLeft() - panel->GetLeft() : 0);
        const int x = button->GetLeft() + shift + button->GetWidth() / 2;
        const int y = button->GetTop() + screen->GetOrderRows().at(row).top + button->GetHeight() / 2;
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseUp(0, x, y);
        Frames(2);
    }
    // The dialog's list shows the number as the value of its last item, whole inside the list.
    void ExpectNumberShown(UI& dialog, const std::string& number)
    {
        auto* list = ControlOf<VC_Listbox>(dialog, "ContentListBox");
        ASSERT_NE(list, nullptr);
        const std::vector<std::string>& items = list->GetItems();
        ASSERT_EQ(items.size(), 12u);
        EXPECT_EQ(items[10].substr(0, items[10].find('\n')), "委託書號");
        EXPECT_EQ(items[11], number);
        DrawnTexts drawn;
        Frames(10);
        const std::vector<Rect> boxes = drawn.Boxes(number);
        ASSERT_FALSE(boxes.empty());
        EXPECT_GE(boxes[0].left, list->GetLeft());
        EXPECT_LE(boxes[0].right, list->GetLeft() + list->GetWidth());
        EXPECT_LE(boxes[0].bottom, list->GetTop() + list->GetHeight());
    }

    TransactionUI* screen { nullptr };
};

TEST_F(OrderNumbers, TheDialogsOfRowsAlikeInEveryColumnShowTheNumbersTheNoticesName)
{
    screen = new TransactionUI();
    screen->SetOrderTarget("2330", 0, -1);
    ASSERT_TRUE(screen->Open(true));
    screen->SetVisible(true);
    Frames(1);
    // The account as its state tells it: two orders alike but for their numbers.
    Pool("2330");
    const std::vector<std::string> numbers = { "O2025031200017", "O2025031200018" };
    for (const std::string& oid : numbers)
        Order(R"({"oid":")" + oid + R"(","requests":[{"fn":"N","bs":"B","sym":"2330","px":"585","qty":"2","ot":"L","ex":"tse","tif":"R"}]})");
    Post(EventAccountStateReady, 0);
    Frames(1);
    ASSERT_EQ(screen->GetOrderRows().size(), 2u);

    for (std::size_t row = 0; row < numbers.size(); ++row) {
        SCOPED_TRACE(numbers[row]);
        // The notice of an order like one sent names it by this number.
        EXPECT_NE(GetString(OrderStateUnconfirmedLike, numbers[row]).find(numbers[row]), std::string::npos);

        ClickRowButton(row, false);
        TransactionDeleteUI* cancel = screen->PeekDeleteDialog();
        ASSERT_TRUE(cancel && cancel->IsVisible());
        ExpectNumberShown(*cancel, numbers[row]);
        Click(ControlOf(*cancel, "CancelButton"));
        Frames(20);
        ASSERT_FALSE(cancel->IsVisible());

        ClickRowButton(row, true);
        TransactionEditUI* change = screen->PeekEditDialog();
        ASSERT_TRUE(change && change->IsVisible());
        ExpectNumberShown(*change, numbers[row]);
        Click(ControlOf(*change, "CancelButton"));
        Frames(20);
        ASSERT_FALSE(change->IsVisible());
    }
}

} // namespace

// Orders of the order-entry screen's list alike in every column: the cancel and the change dialog
// of each row show its order's number, the number the notices about an order's outcome name it by,
// whole in the dialog's list; a press on any row, whatever its state, shows its number and sends
// nothing; and each row's dialogs show its side and stand beside the list, the row marked in sight.
#include "tests/app/screens/ScreenFixture.h"

#include "data/DataHubEvents.h"
#include "data/TradeStateRecords.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/display/DrawObserver.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/OrderChecks.h"
#include "screens/order/OrderSession.h"
#include "screens/order/TransactionDeleteUI.h"
#include "screens/order/TransactionDetailUI.h"
#include "screens/order/TransactionEditUI.h"
#include "screens/order/TransactionUI.h"
#include "shell/Settings.h"
#include "shell/StringPreset.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "ui/ScreenEvents.h"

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
        // The token asked of the test's connection never came: the next test's screen asks anew.
        if (context)
            hub().ClearTradeStateToken();
        Release();
        Settings::Instance().Set("service.palvick.data_trans_url", "");
        Settings::Instance().Set("service.trade.base", "");
        ScreenFixture::TearDown();
    }
    // Where orders and the account's readings go, for a test that sends.
    static void TradingServices()
    {
        Settings::Instance().Set("service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do");
        Settings::Instance().Set("service.trade.base", "https://state.test/trade/");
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
    // The screen on 2330 with the account's orders as its state tells them, one JSON object each.
    void OpenWith(const std::vector<std::string>& orders)
    {
        // The account's readings go to the test's connection, which leaves them unanswered: the
        // state below is the only one.
        TradingServices();
        screen = new TransactionUI();
        screen->SetOrderTarget("2330", 0, -1);
        ASSERT_TRUE(screen->Open(true));
        screen->SetVisible(true);
        Frames(1);
        Pool("2330");
        for (const std::string& order : orders)
            Order(order);
        Post(EventAccountStateReady, 0, 0, screen->ReadingTag());
        Frames(1);
        ASSERT_EQ(screen->GetOrderRows().size(), orders.size());
        connection.sent.clear();
    }
    // A new order of 2330 at 585.00 as the account state tells it: its side, kind and lots, with
    // fills of so many lots, cancelled when asked.
    static std::string AccountOrder(const std::string& oid, const char* side, const char* kind, int lots, int filled = 0,
        bool cancelled = false)
    {
        std::string json = R"({"oid":")" + oid + R"(","requests":[{"fn":"N","bs":")" + side + R"(","sym":"2330","px":"585","qty":")"
            + std::to_string(lots) + R"(","ot":")" + kind + R"(","ex":"tse","tif":"R"})";
        if (cancelled)
            json += R"(,{"fn":"C","bs":")" + std::string(side) + R"(","sym":"2330"})";
        json += "]";
        if (filled > 0)
            json += R"(,"orderFills":[{"px":"585","qty":")" + std::to_string(filled) + R"(","seq":"F)" + oid + R"("}])";
        return json + "}";
    }
    // A resting buy of 2330 at 585.00 in the words of its teller: the stream opens it "RN" and adds a
    // change "RR", the account's reading says "N" and "R"; a change (when given) takes a lot off.
    static std::string WordedOrder(const std::string& oid, int lots, const std::string& newFn, const std::string& changeFn = {})
    {
        std::string json = R"({"oid":")" + oid + R"(","requests":[{"fn":")" + newFn
            + R"(","bs":"B","sym":"2330","px":"585","qty":")" + std::to_string(lots) + R"(","ot":"L","ex":"tse","tif":"R","req":"Q1"})";
        if (!changeFn.empty())
            json += R"(,{"fn":")" + changeFn + R"(","act":"Q","bs":"B","sym":"2330","px":"585","qty":"1","ot":"L","req":"Q2"})";
        return json + "]}";
    }
    // The order requests (new, change, cancel) sent since the screen opened.
    int OrdersSent() const
    {
        int sent = 0;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            std::string code;
            request->FindParam("txid", code);
            sent += code == "ZQV_O_09" ? 1 : 0;
        }
        return sent;
    }
    VC_Control* Panel() { return ControlOf(*screen, "RequestPanel"); }
    int RowTop(std::size_t row) { return Panel()->GetTop() + screen->GetOrderRows().at(row).top; }
    // A press in the row at the column's middle.
    void PressRow(std::size_t row, int column)
    {
        const auto* header = ControlOf<VC_Listbox>(*screen, "RequestListBox");
        ASSERT_NE(header, nullptr);
        int x = Panel()->GetLeft() + header->GetColumnWidth(column) / 2;
        for (int c = 0; c < column; ++c)
            x += header->GetColumnWidth(c);
        const int y = RowTop(row) + screen->GetOrderRows().at(row).height / 2;
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseUp(0, x, y);
        Frames(2);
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
    // The dialog marks the order's side, pressed (red or green), and only that side.
    static void ExpectSideMarked(UI& dialog, bool sell)
    {
        auto* buy = ControlOf<VC_Button>(dialog, "BuyMark");
        auto* sold = ControlOf<VC_Button>(dialog, "SellMark");
        ASSERT_TRUE(buy && sold);
        EXPECT_TRUE((sell ? sold : buy)->IsVisible() && (sell ? sold : buy)->IsDown()) << (sell ? "sell" : "buy");
        EXPECT_FALSE((sell ? buy : sold)->IsVisible());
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
    TradingServices();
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
    Post(EventAccountStateReady, 0, 0, screen->ReadingTag());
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
        // Shares and amount grouped by three, as the list writes them.
        const std::vector<std::string>& items = ControlOf<VC_Listbox>(*cancel, "ContentListBox")->GetItems();
        EXPECT_EQ(items[5], "2,000");
        EXPECT_EQ(items[7], "585.00");
        EXPECT_EQ(items[9], "1,170,000");
        EXPECT_EQ(ControlOf<VC_Label>(*cancel, "NumberLabel")->GetCaption(), "2,000");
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

TEST_F(OrderNumbers, APressOnAnyRowShowsItsNumberWhateverItsStateAndSendsNothing)
{
    // Rows alike in pairs, most without a button: a resting order; a filled marketable order and
    // another terminal's alike; a filled market sale; two alike cancelled; a partly filled order.
    struct Row {
        const char* oid;
        const char* side;
        const char* kind;
        int lots;
        int filled;
        bool cancelled;
        int state;
        const char* shares;       // as the list writes them, grouped by three
        const char* filledShares;
    };
    const Row rows[] = {
        { "O2025031200011", "B", "L", 2, 0, false, 1201, "2,000", "0" },
        { "O2025031200012", "B", "L", 2, 2, false, 1203, "2,000", "2,000" },
        { "O2025031200013", "B", "L", 2, 2, false, 1203, "2,000", "2,000" },
        { "O2025031200014", "S", "M", 1, 1, false, 1203, "1,000", "1,000" },
        { "O2025031200015", "B", "L", 2, 0, true, 1204, "2,000", "0" },
        { "O2025031200016", "B", "L", 2, 0, true, 1204, "2,000", "0" },
        { "O2025031200017", "B", "L", 3, 1, false, 1202, "3,000", "1,000" },
        { "O2025031200018", "B", "L", 499, 101, false, 1202, "499,000", "101,000" },
    };
    std::vector<std::string> orders;
    for (const Row& r : rows)
        orders.push_back(AccountOrder(r.oid, r.side, r.kind, r.lots, r.filled, r.cancelled));
    ASSERT_NO_FATAL_FAILURE(OpenWith(orders));
    // On the stock's name, and on the side, the first cell (where a cancelled row shows its mark
    // beside it).
    for (const int column : { 3, 0 }) {
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const Row& r = rows[i];
            SCOPED_TRACE(std::string(r.oid) + " pressed in column " + std::to_string(column));
            ASSERT_NO_FATAL_FAILURE(PressRow(i, column));
            TransactionDetailUI* detail = screen->PeekDetailDialog();
            ASSERT_TRUE(detail && detail->IsVisible());
            const auto* list = ControlOf<VC_Listbox>(*detail, "ContentListBox");
            ASSERT_NE(list, nullptr);
            const std::vector<std::string>& items = list->GetItems();
            ASSERT_EQ(items.size(), 12u);
            EXPECT_EQ(items[0].substr(0, items[0].find('\n')), "委託書號");
            EXPECT_EQ(items[1], r.oid);
            EXPECT_EQ(items[3], std::string("2330 泰光"));
            EXPECT_EQ(items[5], r.shares);
            EXPECT_EQ(items[7], *r.kind == 'M' ? GetString(147) : std::string("585.00"));
            EXPECT_EQ(items[9], r.filledShares);
            EXPECT_EQ(items[11], GetString(r.state));
            ExpectSideMarked(*detail, *r.side == 'S');
            EXPECT_FALSE(screen->PeekDeleteDialog() && screen->PeekDeleteDialog()->IsVisible());
            EXPECT_FALSE(screen->PeekEditDialog() && screen->PeekEditDialog()->IsVisible());
            if (i == 3 && column == 3)
                Save("transaction_detail_market_sale");
            Click(ControlOf(*detail, "CancelButton"));
            Frames(20);
            ASSERT_FALSE(detail->IsVisible());
        }
    }
    EXPECT_EQ(OrdersSent(), 0) << "looked at, nothing sent";
}

TEST_F(OrderNumbers, ARowsDialogsShowItsSideAndLeaveTheRowMarkedInSight)
{
    // Two resting orders alike but for their side and number.
    const std::vector<std::string> numbers = { "O2025031200021", "O2025031200022" };
    const std::pair<int, int> sizes[] = { { 1280, 720 }, { 2560, 1440 } };
    for (const auto& [width, height] : sizes) {
        Host(width, height);
        ASSERT_NO_FATAL_FAILURE(OpenWith({ AccountOrder(numbers[0], "B", "L", 2), AccountOrder(numbers[1], "S", "L", 2) }));
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        for (std::size_t row = 0; row < numbers.size(); ++row) {
            // The cancel dialog, the change dialog, then the detail box.
            for (int kind = 0; kind < 3; ++kind) {
                SCOPED_TRACE(size + ", " + numbers[row] + ", dialog " + std::to_string(kind));
                if (kind < 2)
                    ClickRowButton(row, kind == 1);
                else
                    PressRow(row, 3);
                CustomUI* dialog = kind == 0 ? static_cast<CustomUI*>(screen->PeekDeleteDialog())
                    : kind == 1                ? static_cast<CustomUI*>(screen->PeekEditDialog())
                                               : static_cast<CustomUI*>(screen->PeekDetailDialog());
                ASSERT_TRUE(dialog && dialog->IsVisible());
                EXPECT_EQ(screen->MarkedOrder(), numbers[row]);
                ExpectSideMarked(*dialog, row == 1);
                // The board stands clear of every text of the row.
                const screencheck::Record record = screentest::CheckedFrame(*context, testsupport::FramePath("order_row_dialog.check"),
                    [&] { Frames(1); });
                EXPECT_EQ(screentest::FindingsOf(record, dialog->GetClassName()), "");
                VC_Control* board = ControlOf(*dialog, "BgPanel");
                const int top = RowTop(row);
                const int bottom = top + screen->GetOrderRows().at(row).height;
                int rowTexts = 0;
                for (const screencheck::Drawing& drawing : record.drawings) {
                    const Rect& box = drawing.box;
                    if (drawing.isText && record.ClassOf(drawing.screen) == "TransactionUI" && box.top >= top
                        && box.bottom <= bottom && box.left >= Panel()->GetLeft()) {
                        ++rowTexts;
                        EXPECT_LE(board->GetLeft() + board->GetWidth(), box.left) << drawing.text;
                    }
                }
                EXPECT_GE(rowTexts, 5);
                // And clear of the whole list: its back panel, its title (當日委託) and its header (買賣).
                VC_Control* back = ControlOf(*screen, "RequestBackPanel");
                ASSERT_NE(back, nullptr);
                EXPECT_LE(board->GetLeft() + board->GetWidth(), back->GetLeft());
                int listTexts = 0;
                for (const screencheck::Drawing& drawing : record.drawings) {
                    const Rect& box = drawing.box;
                    if (drawing.isText && record.ClassOf(drawing.screen) == "TransactionUI" && box.left >= back->GetLeft()
                        && box.top < board->GetTop() + board->GetHeight() && box.bottom > board->GetTop()) {
                        ++listTexts;
                        EXPECT_LE(board->GetLeft() + board->GetWidth(), box.left) << drawing.text;
                    }
                }
                EXPECT_GT(listTexts, rowTexts);
                // The row's frame in the accent colour, through the backdrop, along its top and bottom.
                const testsupport::RgbaImage frame = Save("order_row_dialog_" + size + "_" + std::to_string(row) + "_" + std::to_string(kind));
                const auto accent = [&](int x, int y) {
                    const auto p = frame.At(x, y);
                    return p[0] >= p[1] && p[1] > p[2] + 30;
                };
                int marked = 0;
                int along = 0;
                for (int x = board->GetLeft() + board->GetWidth() + 4; x < Panel()->GetLeft() + Panel()->GetWidth() - 4; x += 8) {
                    along += 2;
                    marked += (accent(x, top) ? 1 : 0) + (accent(x, bottom - 1) ? 1 : 0);
                }
                EXPECT_GE(marked, along * 9 / 10) << marked << " of " << along;
                Click(ControlOf(*dialog, "CancelButton"));
                Frames(20);
                ASSERT_FALSE(dialog->IsVisible());
                EXPECT_EQ(screen->MarkedOrder(), "");
            }
        }
        EXPECT_EQ(OrdersSent(), 0) << "nothing sent";
        screen = nullptr;
        Release();
    }
}

TEST_F(OrderNumbers, ARowsDialogLeftOpenFollowsItsOrderOrClosesSayingWhy)
{
    // A resting order of three lots; while its dialog is open the account tells it partly filled,
    // filled, cancelled elsewhere, changed elsewhere, or as it was: also when the dialog was opened
    // on the stream's words of the order (just placed, or after our own change) and the reading
    // words it its own way.
    enum Dialog { Cancel, Change, Detail };
    // How the order is told when the dialog opens, and then by the reading.
    enum Wording {
        Same,      // the account's words both times
        Placed,    // the stream's "RN", then the reading's "N"
        OurChange, // "RN" and our change "RR", then "N" and "R"
        Elsewhere, // "N", then "N" and a change of another client, a lot off
    };
    struct Case {
        const char* what;
        Dialog dialog;
        int filled;
        bool cancelled;
        int told;    // 0: the dialog stays open, following the order
        int state;   // the detail's state then
        const char* filledShares;
        Wording wording { Same };
    };
    TradingServices();
    const Case cases[] = {
        { "a cancel, the order partly filled", Cancel, 1, false, 1232, 0, "" },
        { "a cancel, the order filled", Cancel, 3, false, 1232, 0, "" },
        { "a cancel, the order cancelled elsewhere", Cancel, 0, true, 1232, 0, "" },
        { "a cancel, the order as it was", Cancel, 0, false, 0, 0, "" },
        { "a change, the order partly filled", Change, 1, false, 1233, 0, "" },
        { "a change, the order filled", Change, 3, false, 1233, 0, "" },
        { "a change, the order cancelled elsewhere", Change, 0, true, 1233, 0, "" },
        { "a change, the order as it was", Change, 0, false, 0, 0, "" },
        { "the detail, the order partly filled", Detail, 1, false, 0, 1202, "1,000" },
        { "the detail, the order filled", Detail, 3, false, 0, 1203, "3,000" },
        { "the detail, the order cancelled elsewhere", Detail, 0, true, 0, 1204, "0" },
        { "a change, the order just placed", Change, 0, false, 0, 0, "", Placed },
        { "a change, after our own change", Change, 0, false, 0, 0, "", OurChange },
        { "a change, the order changed elsewhere", Change, 0, false, 1233, 0, "", Elsewhere },
        { "a cancel, the order just placed", Cancel, 0, false, 0, 0, "", Placed },
        { "a cancel, after our own change", Cancel, 0, false, 0, 0, "", OurChange },
        { "a cancel, the order changed elsewhere", Cancel, 0, false, 0, 0, "", Elsewhere },
        { "the detail, the order just placed", Detail, 0, false, 0, 1201, "0", Placed },
        { "the detail, after our own change", Detail, 0, false, 0, 1201, "0", OurChange },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host(1280, 720);
        const std::string oid = "O2025031200031";
        const std::string first = c.wording == Placed ? WordedOrder(oid, 3, "RN")
            : c.wording == OurChange                  ? WordedOrder(oid, 3, "RN", "RR")
                                                      : AccountOrder(oid, "B", "L", 3);
        const std::string then = c.wording == Placed ? WordedOrder(oid, 3, "N")
            : c.wording == Same                      ? AccountOrder(oid, "B", "L", 3, c.filled, c.cancelled)
                                                     : WordedOrder(oid, 3, "N", "R");
        ASSERT_NO_FATAL_FAILURE(OpenWith({ first }));
        if (c.dialog == Detail)
            ASSERT_NO_FATAL_FAILURE(PressRow(0, 3));
        else
            ASSERT_NO_FATAL_FAILURE(ClickRowButton(0, c.dialog == Change));
        CustomUI* dialog = c.dialog == Cancel ? static_cast<CustomUI*>(screen->PeekDeleteDialog())
            : c.dialog == Change              ? static_cast<CustomUI*>(screen->PeekEditDialog())
                                              : static_cast<CustomUI*>(screen->PeekDetailDialog());
        ASSERT_TRUE(dialog && dialog->IsVisible());
        if (c.dialog == Change)
            Click(ControlOf(*dialog, "NumUButton")); // a lot to take off, ready to send

        hub().orderList.Clear();
        Order(then);
        Post(EventAccountStateReady, 0, 0, screen->ReadingTag());
        Frames(2);
        auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
        ASSERT_NE(box, nullptr);
        const std::string told = box->IsVisible() ? box->GetRequest().text : std::string();
        if (c.told) {
            EXPECT_FALSE(dialog->IsVisible()) << "closed";
            EXPECT_EQ(told, GetString(c.told));
            EXPECT_EQ(screen->MarkedOrder(), "");
            Post(EventConfirm);
            Frames(20);
        } else {
            EXPECT_TRUE(dialog->IsVisible()) << "still open; told: " << told;
            EXPECT_EQ(told, "");
            if (c.dialog == Detail) {
                const std::vector<std::string>& items = ControlOf<VC_Listbox>(*dialog, "ContentListBox")->GetItems();
                EXPECT_EQ(items[9], c.filledShares);
                EXPECT_EQ(items[11], GetString(c.state));
            }
            // Its OK sends what it shows, once; the detail sends nothing.
            Click(ControlOf(*dialog, c.dialog == Detail ? "CancelButton" : "OkButton"));
            Frames(20);
            EXPECT_FALSE(dialog->IsVisible());
        }
        EXPECT_EQ(OrdersSent(), c.told || c.dialog == Detail ? 0 : 1);
        screen = nullptr;
        Release();
    }
}

TEST_F(OrderNumbers, APressOnARowButtonHoldsAcrossARebuildOfTheList)
{
    // The account is read (or the stream tells something) between the press on a row's cancel or
    // change button and its release: the press is the order's it went down on.
    enum Rebuild { AsItWas, AnotherAbove, Emptied };
    struct Case {
        const char* what;
        bool change;
        Rebuild rebuild;
        bool opens;
    };
    const Case cases[] = {
        { "a cancel, the list read again as it was", false, AsItWas, true },
        { "a change, the list read again as it was", true, AsItWas, true },
        // Another order now stands under the pointer: neither is taken for the other.
        { "a cancel, another order listed above it", false, AnotherAbove, false },
        { "a change, another order listed above it", true, AnotherAbove, false },
        { "a cancel, the order gone from the list", false, Emptied, false },
    };
    const std::string oid = "O2025031200051";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host(1280, 720);
        ASSERT_NO_FATAL_FAILURE(OpenWith({ AccountOrder(oid, "B", "L", 3) }));
        const auto* header = ControlOf<VC_Listbox>(*screen, "RequestListBox");
        VC_Control* del = ControlOf(*screen, "DelButton");
        VC_Control* edit = ControlOf(*screen, "EditButton");
        VC_Control* panel = ControlOf(*screen, "RequestPanel");
        ASSERT_TRUE(header && del && edit && panel);
        VC_Control* button = c.change ? edit : del;
        const int shift = header->GetColumnWidth(0) + (c.change ? del->GetWidth() + del->GetLeft() - panel->GetLeft() : 0);
        const int x = button->GetLeft() + shift + button->GetWidth() / 2;
        const int y = button->GetTop() + screen->GetOrderRows().at(0).top + button->GetHeight() / 2;
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        Frames(1);
        hub().orderList.Clear();
        if (c.rebuild == AnotherAbove)
            Order(AccountOrder("O2025031200052", "B", "L", 3));
        if (c.rebuild != Emptied)
            Order(AccountOrder(oid, "B", "L", 3));
        Post(EventAccountStateReady, 0, 0, screen->ReadingTag());
        Frames(1);
        context->OnMouseUp(0, x, y);
        Frames(2);
        UI* dialog = c.change ? static_cast<UI*>(screen->PeekEditDialog()) : static_cast<UI*>(screen->PeekDeleteDialog());
        const bool open = dialog && dialog->IsVisible();
        EXPECT_EQ(open, c.opens);
        EXPECT_EQ(screen->MarkedOrder(), c.opens ? oid : std::string());
        UI* detail = screen->PeekDetailDialog();
        EXPECT_FALSE(detail && detail->IsVisible()) << "taken for a press elsewhere on the row";
        EXPECT_EQ(OrdersSent(), 0);
        screen = nullptr;
        Release();
    }
}

TEST_F(OrderNumbers, APressOnAHoldingHoldsAcrossARebuildOfTheList)
{
    // The holdings are read again between the press on a holding and its release: the sale of that
    // holding is prepared all the same; one of another stock now under the pointer is not.
    struct Case {
        const char* what;
        bool anotherAbove;
        bool prepares;
    };
    const Case cases[] = {
        { "read again as it was", false, true },
        { "another holding listed above it", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host(1280, 720);
        ASSERT_NO_FATAL_FAILURE(OpenWith({}));
        const auto hold = [&](const char* stock) {
            RefPtr<GameCenter::InventoryData> row = hub().inventoryList.FindByKey(stock);
            if (!row) {
                Pool(stock);
                row = hub().inventoryList.FindByKey(stock);
            }
            row->amt = 2000;
            row->price = 590;
        };
        hold("2330");
        Post(EventAccountStateReady, 0, 0, screen->ReadingTag());
        Frames(1);
        ASSERT_EQ(screen->GetPositionRows().size(), 1u);
        auto* sell = ControlOf<VC_Button>(*screen, "TypeButton1");
        VC_Control* panel = ControlOf(*screen, "StockPanel");
        ASSERT_TRUE(sell && panel);
        ASSERT_FALSE(sell->IsDown());
        const int x = panel->GetLeft() + panel->GetWidth() / 2;
        const int y = panel->GetTop() + screen->GetPositionRows().at(0).top + screen->GetPositionRows().at(0).height / 2;
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        Frames(1);
        if (c.anotherAbove) {
            hub().inventoryList.Clear();
            hold("2317");
            hold("2330");
        }
        Post(EventAccountStateReady, 0, 0, screen->ReadingTag());
        Frames(1);
        context->OnMouseUp(0, x, y);
        Frames(2);
        EXPECT_EQ(sell->IsDown(), c.prepares);
        EXPECT_EQ(screen->GetSymbol(), "2330");
        screen = nullptr;
        Release();
    }
}

TEST_F(OrderNumbers, ARowWhoseChangeWentUnansweredWaitsForTheAccountAndTheOthersDoNot)
{
    // Two resting orders of the stock and side; a lot taken off the first goes and its reply is cut,
    // and the account read after it does not answer yet.
    TradingServices();
    const std::vector<std::string> numbers = { "O2025031200041", "O2025031200042" };
    ASSERT_NO_FATAL_FAILURE(OpenWith({ AccountOrder(numbers[0], "B", "L", 2), AccountOrder(numbers[1], "B", "L", 2) }));
    auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    const auto told = [&] { return box->IsVisible() && !box->IsFadingOut() ? box->GetRequest().text : std::string(); };
    const auto dismiss = [&] {
        Post(EventConfirm);
        Frames(20);
    };
    ClickRowButton(0, true);
    TransactionEditUI* change = screen->PeekEditDialog();
    ASSERT_TRUE(change && change->IsVisible());
    Click(ControlOf(*change, "NumUButton"));
    Click(ControlOf(*change, "OkButton"));
    Frames(2);
    ASSERT_EQ(OrdersSent(), 1);
    Post(EventPlaceOrderResult, 9038, 0, screen->OrderTag());
    Frames(2);
    EXPECT_EQ(told(), GetString(OrderStateChecking));
    dismiss();
    ASSERT_TRUE(screen->OrderChecking());

    // The same order's change and cancel wait, in words of their own; the other order's open at once.
    for (const bool changeIt : { true, false }) {
        SCOPED_TRACE(changeIt ? "change" : "cancel");
        ClickRowButton(0, changeIt);
        EXPECT_EQ(told(), GetString(changeIt ? ChangeAwaitsOutcome : CancelAwaitsOutcome));
        EXPECT_FALSE(screen->PeekEditDialog()->IsVisible());
        EXPECT_FALSE(screen->PeekDeleteDialog() && screen->PeekDeleteDialog()->IsVisible());
        dismiss();
        ClickRowButton(1, changeIt);
        CustomUI* dialog = changeIt ? static_cast<CustomUI*>(screen->PeekEditDialog()) : static_cast<CustomUI*>(screen->PeekDeleteDialog());
        ASSERT_TRUE(dialog && dialog->IsVisible()) << "told: " << told();
        EXPECT_EQ(screen->MarkedOrder(), numbers[1]);
        Click(ControlOf(*dialog, "CancelButton"));
        Frames(20);
    }
    EXPECT_EQ(OrdersSent(), 1) << "nothing sent again";
}

} // namespace

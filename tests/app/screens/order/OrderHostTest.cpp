// The order-entry host driven as an embedding program drives it, on the headless window beside a
// main window's context (whose data hub the screen reads): what it refuses to open, its scale, its
// idle time, the focus it takes back, input reaching the screen at the window's scale, and stream
// resets that leave the main window's keys alone.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/base/IFileSystem.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "data/StockPreset.h"
#include "data/TradingRecords.h"
#include "screens/order/OrderHost.h"
#include "screens/order/TransactionUI.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "tests/support/UnconnectedPools.h"
#include "ui/GameContext.h"
#include "ui/ScreenSubscriptions.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program's file system, installed for its lifetime, with the reading of one file refused as a
// damaged or missing install refuses it.
class UnreadableFile : public IFileSystem {
public:
    explicit UnreadableFile(std::string name)
        : m_name(std::move(name))
        , m_previous(GetFileSystem())
    {
        SetFileSystem(this);
    }
    ~UnreadableFile() override { SetFileSystem(m_previous); }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    FileHandle Open(const char* path, const char* mode) override
    {
        if (path && std::string(path).find(m_name) != std::string::npos)
            return nullptr;
        return m_previous->Open(path, mode);
    }
    int64_t Tell(FileHandle file) override { return m_previous->Tell(file); }
    int Seek(FileHandle file, int64_t offset, int origin) override { return m_previous->Seek(file, offset, origin); }
    size_t Read(void* buffer, size_t size, size_t count, FileHandle file) override { return m_previous->Read(buffer, size, count, file); }
    size_t Write(const void* buffer, size_t size, size_t count, FileHandle file) override
    {
        return m_previous->Write(buffer, size, count, file);
    }
    int GetChar(FileHandle file) override { return m_previous->GetChar(file); }
    char* GetLine(char* buffer, int capacity, FileHandle file) override { return m_previous->GetLine(buffer, capacity, file); }
    int PutString(const char* text, FileHandle file) override { return m_previous->PutString(text, file); }
    int Eof(FileHandle file) override { return m_previous->Eof(file); }
    int Close(FileHandle file) override { return m_previous->Close(file); }
    int Rename(const char* from, const char* to) override { return m_previous->Rename(from, to); }
    int Remove(const char* path) override { return m_previous->Remove(path); }
    FileStamp GetFileStamp(const char* path) override
    {
        if (path && std::string(path).find(m_name) != std::string::npos)
            return {};
        return m_previous->GetFileStamp(path);
    }
    int SetCurrentFolder(const char* folder) override { return m_previous->SetCurrentFolder(folder); }
    char* GetCurrentFolder(char* buffer, size_t capacity) override { return m_previous->GetCurrentFolder(buffer, capacity); }
    bool HasPerThreadFolders() override { return m_previous->HasPerThreadFolders(); }

private:
    std::string m_name;
    IFileSystem* m_previous;
};

class OrderHost : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
    }
    void TearDown() override
    {
        OrderHostDestroy();
        Release();
        pools.reset();
        ScreenFixture::TearDown();
    }
    // Opens the host on the fixture's window, of the fixture's size unless another is given.
    bool Create(int side = 0, int width = 1280, int height = 720)
    {
        const bool opened = OrderHostCreate(width, height, 0, 0, surface.get(), "2330", side, -1.0f);
        OrderHostStart();
        return opened;
    }
    // Host frames on the hand-moved clock.
    static void HostFrames(int count, int milliseconds = 16)
    {
        for (int i = 0; i < count; ++i) {
            AdvanceManualMilliseconds(static_cast<uint32_t>(milliseconds));
            OrderHostFrame();
        }
    }
    static void ClickHost(const VC_Control* control)
    {
        ASSERT_NE(control, nullptr);
        const int x = control->GetLeft() + control->GetWidth() / 2;
        const int y = control->GetTop() + control->GetHeight() / 2;
        OrderHostMouseMove(0, x, y);
        OrderHostMouseDown(0, x, y);
        OrderHostMouseUp(0, x, y);
        HostFrames(1);
    }

    std::unique_ptr<UnconnectedPools> pools;
};

TEST_F(OrderHost, OpensOnlyForABuyOrASellOnAWindow)
{
    struct Case {
        int side;
        int width;
        bool window;
        bool opens;
    };
    const Case cases[] = { { 2, 1280, true, false }, { -1, 1280, true, false }, { 0, 0, true, false }, { 1, 1280, false, false },
        { 1, 1280, true, true } };
    for (const Case& c : cases) {
        const bool opened = OrderHostCreate(c.width, 720, 0, 0, c.window ? surface.get() : nullptr, "2330", c.side, 0.0f);
        EXPECT_EQ(opened, c.opens) << "side " << c.side << " width " << c.width;
        EXPECT_EQ(OrderHostScreen() != nullptr, c.opens);
        OrderHostDestroy();
    }
    // Without a host every operation does nothing.
    OrderHostFrame();
    OrderHostMouseDown(0, 10, 10);
    OrderHostResize(960, 1024);
    EXPECT_FALSE(OrderHostSendMessage(EventEscape, 0, 0));
    EXPECT_EQ(OrderHostScreen(), nullptr);
}

TEST_F(OrderHost, AScreenWhoseLayoutCannotBeReadLeavesAHostThatOnlyWaitsForItsEnd)
{
    {
        UnreadableFile missing("transactionui.xml");
        EXPECT_FALSE(Create());
    }
    // The screen closed itself and goes with the host's next frame: the host holds no screen, and
    // the embedding program's calls until its end (as after any other Create) touch none.
    EXPECT_EQ(OrderHostScreen(), nullptr);
    HostFrames(2);
    EXPECT_EQ(OrderHostScreen(), nullptr);
    OrderHostMouseDown(0, 10, 10);
    OrderHostMouseUp(0, 10, 10);
    OrderHostResetStreams();
    OrderHostDisconnectStreams();
    HostFrames(1);
    OrderHostDestroy();
    // A host made again afterwards opens its screen.
    EXPECT_TRUE(Create());
    HostFrames(2);
    EXPECT_NE(OrderHostScreen(), nullptr);
}

TEST_F(OrderHost, KeepsTheDesignsShapeAndItsOwnScaleBesideTheMainWindow)
{
    ASSERT_TRUE(Create());
    HostFrames(2);
    Save("orderhost_1280x720");
    EXPECT_FLOAT_EQ(CurrentScaleX, 1280.0f / 1920.0f);
    EXPECT_FLOAT_EQ(CurrentScaleY, 1280.0f / 1920.0f);
    OrderHostResize(960, 1024);
    EXPECT_FLOAT_EQ(CurrentScaleX, 0.5f);
    EXPECT_FLOAT_EQ(CurrentScaleY, 0.5f);
    // The main window's frame takes its own factors, the host's next operation its own again.
    context->MakeCurrent();
    EXPECT_FLOAT_EQ(CurrentScaleX, 1280.0f / 1920.0f);
    EXPECT_FLOAT_EQ(CurrentScaleY, 720.0f / 1024.0f);
    OrderHostFrame();
    EXPECT_FLOAT_EQ(CurrentScaleX, 0.5f);
    EXPECT_FLOAT_EQ(CurrentScaleY, 0.5f);
}

TEST_F(OrderHost, IdleFiveSecondsAfterTheLastPointerInput)
{
    ASSERT_TRUE(Create());
    HostFrames(1);
    EXPECT_FALSE(OrderHostIsIdle());
    HostFrames(26, 200);
    EXPECT_TRUE(OrderHostIsIdle()) << "5.2 s without input";
    OrderHostMouseMove(0, 5, 5);
    EXPECT_FALSE(OrderHostIsIdle());
    HostFrames(24, 200);
    EXPECT_FALSE(OrderHostIsIdle()) << "4.8 s after the move";
    // Keys do not count as activity.
    OrderHostKeyDown(65);
    OrderHostKeyUp(65);
    HostFrames(2, 200);
    EXPECT_TRUE(OrderHostIsIdle());
    OrderHostMouseMove(0, 6, 6);
    OrderHostStop();
    EXPECT_TRUE(OrderHostIsIdle()) << "stopped";
    EXPECT_TRUE(OrderHostIsStopped());
    OrderHostStart();
    EXPECT_FALSE(OrderHostIsIdle());

    // A reply that comes while the host idles is work waiting: an embedding program that skips idle
    // frames runs the one that takes it, and idles again when nobody had anything to do with it.
    HostFrames(26, 200);
    ASSERT_TRUE(OrderHostIsIdle());
    constexpr int kMessageNobodyTakes = 987654;
    OrderHostScreen()->GetManager()->PostMessage(kMessageNobodyTakes, 0, 0);
    EXPECT_FALSE(OrderHostIsIdle());
    HostFrames(1);
    EXPECT_TRUE(OrderHostIsIdle());
}

TEST_F(OrderHost, PointerAndTextReachTheScreenAtTheWindowsScale)
{
    Host(960, 1024);
    ASSERT_TRUE(Create(0, 960, 1024));
    HostFrames(2);
    TransactionUI* screen = OrderHostScreen();
    ASSERT_NE(screen, nullptr);
    auto* lots = ControlOf<VC_Edit>(*screen, "NumberEdit");
    ASSERT_NE(lots, nullptr);
    EXPECT_LE(lots->GetLeft() + lots->GetWidth(), 960) << "laid out in the window";
    ClickHost(lots);
    lots->SetText({});
    for (const char* typed : { "1", "2", "3" })
        OrderHostTextInput(typed);
    HostFrames(1);
    EXPECT_EQ(lots->GetText(), "123");
    // Escape with a field focused only takes the focus away, before any screen sees it.
    EXPECT_TRUE(OrderHostSendMessage(EventEscape, 0, 0));
    EXPECT_EQ(screen->GetManager()->GetDesktop()->GetFocusedControl(), nullptr);
    EXPECT_TRUE(screen->IsVisible());

    auto* sell = ControlOf<VC_Button>(*screen, "TypeButton1");
    ASSERT_NE(sell, nullptr);
    ClickHost(sell);
    EXPECT_TRUE(sell->IsDown());
    HostFrames(20);
    Save("orderhost_960x1024");
}

TEST_F(OrderHost, EveryCodeTypedDigitByDigitNamesItsStock)
{
    ASSERT_TRUE(Create());
    HostFrames(2);
    TransactionUI* screen = OrderHostScreen();
    ASSERT_NE(screen, nullptr);
    auto* field = ControlOf<VC_Edit>(*screen, "StockEdit");
    ASSERT_NE(field, nullptr);
    // Every listed and over-the-counter stock, each in the member's pool so that choosing it is
    // told nothing; most have fewer digits that name them already.
    std::vector<std::pair<std::string, std::string>> stocks; // the code and the field's text for it
    PresetDB::Cursor cursor;
    for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record; record = GetStockTable().FindNextFrom(cursor)) {
        const auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || stock->IsListed < 1 || stock->IsListed > 2)
            continue;
        stocks.emplace_back(stock->StockNo, stock->StockNo + " " + stock->Name);
        auto* row = new GameCenter::InventoryData;
        row->stock_code = stock->StockNo;
        row->isPoolRow = true;
        hub().inventoryList.PushBack(row); // the list adopts the construction reference
    }
    ASSERT_GT(stocks.size(), 100u);
    // Slow (a frame between the digits) and fast (all of them before the next frame).
    for (const bool fast : { false, true }) {
        for (const auto& [code, shown] : stocks) {
            ClickHost(field); // a press empties the field
            for (const char digit : code) {
                OrderHostTextInput(std::string(1, digit).c_str());
                if (!fast)
                    HostFrames(1);
            }
            HostFrames(1);
            EXPECT_EQ(screen->GetSymbol(), code) << (fast ? "fast" : "slow");
            EXPECT_EQ(field->GetText(), shown) << (fast ? "fast" : "slow");
        }
    }
    // A digit past a whole code names no stock, and a Backspace takes it off again.
    ClickHost(field);
    for (const char* typed : { "2", "3", "3", "0", "9" })
        OrderHostTextInput(typed);
    HostFrames(1);
    EXPECT_EQ(field->GetText(), "23309");
    EXPECT_EQ(screen->GetSymbol(), "");
    OrderHostKeyDown(VC_TextInput::KeyBackspace);
    OrderHostKeyUp(VC_TextInput::KeyBackspace);
    HostFrames(1);
    EXPECT_EQ(screen->GetSymbol(), "2330");

    // The first digit of a chosen code edited: a stock's name stays only beside its own code, and
    // the next key goes where the caret stood.
    const auto key = [](int code) {
        OrderHostKeyDown(code);
        OrderHostKeyUp(code);
        HostFrames(1);
    };
    ClickHost(field);
    for (const char* typed : { "6", "4", "0", "3" })
        OrderHostTextInput(typed);
    HostFrames(1);
    ASSERT_EQ(field->GetText(), "6403 興茂");
    struct Step {
        int key;            // a key pressed, or 0
        const char* typed;  // else the text typed
        const char* shown;
        const char* chosen;
    };
    const Step steps[] = {
        { VC_TextInput::KeyHome, "", "6403 興茂", "6403" },
        { VC_TextInput::KeyDelete, "", "403", "" },
        { 0, "2", "2403", "" },
    };
    for (const Step& step : steps) {
        if (step.key) {
            key(step.key);
        } else {
            OrderHostTextInput(step.typed);
            HostFrames(1);
        }
        EXPECT_EQ(field->GetText(), step.shown);
        EXPECT_EQ(screen->GetSymbol(), step.chosen) << step.shown;
    }
}

TEST_F(OrderHost, TheScreensRequestsAreAnsweredInTheHostsWindow)
{
    connection.sent.clear();
    ASSERT_TRUE(Create());
    HostFrames(20);
    auto* host = dynamic_cast<CustomUIManager*>(OrderHostScreen()->GetManager());
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetWindowId(), manager().GetWindowId());
    // The token and the first request of the account's chain, both addressed to the host.
    ASSERT_GE(connection.sent.size(), 2u);
    for (const RefPtr<HTTPRequest>& request : connection.sent)
        EXPECT_EQ(request->windowId, host->GetWindowId()) << request->url;
}

TEST_F(OrderHost, StreamResetsLeaveTheMainWindowsKeysAlone)
{
    // A screen of the main window holds the quote of 2330 too, and of 2317.
    ScreenSubscriptions mainWindow;
    mainWindow.SetShown(true);
    mainWindow.Quote("2330");
    mainWindow.Quote("2317");
    ASSERT_TRUE(Create());
    HostFrames(2);
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 2);
    OrderHostResetStreams();
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 1);
    EXPECT_EQ(DravelStockStomp::HolderCount("2317"), 1);
    HostFrames(1);
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 2) << "taken again by the next frame";
    OrderHostDisconnectStreams();
    OrderHostDestroy();
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 1);
    EXPECT_EQ(DravelStockStomp::HolderCount("2317"), 1);
    context->MakeCurrent();
}

} // namespace

// A small embedding program of the order-entry host, for the road tests only. It starts and logs in
// as the client does (the same start-up, main window and login screen); once the main window's
// member is logged in it opens a window of its own, with its own GL context, and shows the
// order-entry screen there solely through the host's operations: the window's frames call
// OrderHostFrame, and its pointer, key and text input reach the host's input operations.
//
// QUORVEX_ORDER_HOST_TARGET gives the screen's stock, side and price ("2330,0,-1" unless set);
// QUORVEX_ORDER_HOST_SIZE the window's first client size ("1920x1024" unless set). The window's
// title is "Order entry"; "order host: opened" is printed once the screen is open.
#include "linux/ApplicationLifeCycleImp.h"
#include "linux/CrashReport.h"
#include "linux/FormRegistry.h"
#include "linux/GameForm.h"
#include "linux/HeapTrim.h"
#include "linux/StartupRoutine.h"
#include "data/GameCenter.h"
#include "screens/order/OrderHost.h"
#include "ui/GameContext.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

struct Target {
    std::string symbol { "2330" };
    int side { 0 };
    float price { -1.0f };
};

Target TargetFromEnvironment()
{
    Target target;
    const char* text = std::getenv("QUORVEX_ORDER_HOST_TARGET");
    if (!text || !*text)
        return target;
    std::istringstream fields(text);
    std::string side;
    std::string price;
    std::getline(fields, target.symbol, ',');
    std::getline(fields, side, ',');
    std::getline(fields, price, ',');
    // What the embedding program passes goes to the host unchecked: the host checks it.
    target.side = side.empty() ? 0 : std::atoi(side.c_str());
    target.price = price.empty() ? -1.0f : std::strtof(price.c_str(), nullptr);
    return target;
}

void SizeFromEnvironment(int& width, int& height)
{
    width = 1920;
    height = 1024;
    if (const char* text = std::getenv("QUORVEX_ORDER_HOST_SIZE"); text && *text)
        std::sscanf(text, "%dx%d", &width, &height);
}

// The embedding program's side of the host: its window's frames and input become host operations.
class HostWindowContext : public FormContext {
public:
    void Init(int width, int height, DisplaySurface& surface) override
    {
        const Target target = TargetFromEnvironment();
        const bool opened = OrderHostCreate(width, height, 0, 0, &surface, target.symbol.c_str(), target.side, target.price);
        OrderHostStart();
        std::printf("order host: %s\n", opened ? "opened" : "not opened");
        std::fflush(stdout);
    }
    // Every host operation makes the host current itself.
    void MakeCurrent() override { }
    void Resize(int width, int height, bool) override { OrderHostResize(width, height); }
    void RenderFrame() override { OrderHostFrame(); }
    void Pause() override { OrderHostReleaseSurface(); }
    void Resume() override { OrderHostRestoreSurface(); }
    void ReleaseUi() override
    {
        OrderHostResetStreams();
        OrderHostDestroy();
    }
    void RequestScreenshot(int, int, int, int, const std::string&) override { }
    void RequestScreenCheck(const std::string& path) override { OrderHostRequestScreenCheck(path.c_str()); }

    void OnMouseDown(int button, int x, int y) override { OrderHostMouseDown(button, x, y); }
    void OnMouseMove(int button, int x, int y) override { OrderHostMouseMove(button, x, y); }
    void OnMouseUp(int button, int x, int y) override { OrderHostMouseUp(button, x, y); }
    void OnSecondaryButtonUp() override { OrderHostPostPointerPosition(); }
    void OnMouseWheel(int x, int y, int delta) override { OrderHostMouseWheel(x, y, static_cast<float>(delta)); }
    void OnKeyDown(int key) override { OrderHostKeyDown(key); }
    void OnKeyUp(int key) override { OrderHostKeyUp(key); }
    void OnText(const std::string& text) override { OrderHostTextInput(text.c_str()); }
    void OnPrimaryDoubleClick(int button, int x, int y) override { OrderHostDoubleClick(button, x, y); }
    void OnSecondaryDoubleClick(int button, int x, int y) override { OrderHostRightButtonDown(button, x, y); }
    bool SendUiMessage(int id, intptr_t a, intptr_t b) override { return OrderHostSendMessage(id, a, b); }
    bool GetTextCaret(TextCaret&) const override { return false; }
    void OpenDetachedScreen(int, const std::string&, const std::vector<std::string>&) override { }
    void RouteToDetachedWindow(int, const std::string&, const std::vector<std::string>&) override { }
};

RefPtr<FormContext> MakeMainContext(int designWidth, int designHeight);

// The main window as the client has it; after each frame it looks whether the member is in, and then
// opens the host's window once.
class MainWindowContext : public GameContext {
public:
    using GameContext::GameContext;

    void RenderFrame() override
    {
        GameContext::RenderFrame();
        if (m_hostOpened)
            return;
        const GameCenter* hub = GetDataHub();
        if (!hub || hub->loginState.Get() < 3 || hub->memberInfo.Get().broker_account.empty())
            return;
        m_hostOpened = true;
        int width = 0;
        int height = 0;
        SizeFromEnvironment(width, height);
        GameForm::SetContextFactory([](int, int) { return RefPtr<FormContext>::Adopt(new HostWindowContext()); });
        // The form list owns the window from here.
        auto* window = new GameForm(width, height, 1920, 1024, -1, std::string(), {});
        GameForm::SetContextFactory(&MakeMainContext);
        window->SetTitle("Order entry");
        window->SetPosition(0, 0);
        window->Show(true);
        if (GameForm* main = MainForm())
            main->MakeCurrent();
    }

private:
    bool m_hostOpened { false };
};

RefPtr<FormContext> MakeMainContext(int designWidth, int designHeight)
{
    return RefPtr<FormContext>::Adopt(new MainWindowContext(designWidth, designHeight));
}

} // namespace

int main()
{
    HeapTrim::ShareOneHeap();
    InstallCrashHandler();
    ApplicationLifeCycleImp lifeCycle;
    SetApplicationLifeCycle(&lifeCycle);
    GameForm::SetContextFactory(&MakeMainContext);
    const int result = StartupRoutine();
    GameForm::SetContextFactory({});
    SetApplicationLifeCycle(nullptr);
    return result;
}

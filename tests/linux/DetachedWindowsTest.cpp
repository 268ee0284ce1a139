// Detached windows on SDL's offscreen driver: one window per page kind (per stock for the stock
// page) titled from the string table, reused with new page names and arguments where the kind
// takes them, the technical-analysis window three quarters as wide as the main window, and all of
// them closed at once with the main window current afterwards.

#include "data/PresetTables.h"
#include "linux/DetachedWindows.h"
#include "linux/FormRegistry.h"
#include "linux/GameForm.h"
#include "shell/MainWindow.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records the page calls a window makes; every other call does nothing.
class PageContext : public FormContext {
public:
    // Holds the fixture's log by reference, so the contexts of all windows write to one list in
    // call order; the log must outlive the windows.
    explicit PageContext(Log& log) : m_log(log) { }

    void Init(int, int, DisplaySurface&) override { }
    void MakeCurrent() override { }
    void Resize(int, int, bool) override { }
    void RenderFrame() override { }
    void Pause() override { }
    void Resume() override { }
    void ReleaseUi() override { }
    void RequestScreenshot(int, int, int, int, const std::string&) override { }
    void OnMouseDown(int, int, int) override { }
    void OnMouseMove(int, int, int) override { }
    void OnMouseUp(int, int, int) override { }
    void OnSecondaryButtonUp() override { }
    void OnMouseWheel(int, int, int) override { }
    void OnKeyDown(int) override { }
    void OnKeyUp(int) override { }
    void OnText(const std::string&) override { }
    void OnPrimaryDoubleClick(int, int, int) override { }
    void OnSecondaryDoubleClick(int, int, int) override { }
    bool SendUiMessage(int, intptr_t, intptr_t) override { return false; }
    bool GetTextCaret(TextCaret&) const override { return false; }
    void OpenDetachedScreen(int kind, const std::string& name, const std::vector<std::string>& args) override
    {
        // The "open" and "route" prefixes tell a page opened in a new window from one sent to a
        // window that was already there.
        m_log.push_back("open " + Describe(kind, name, args));
    }
    void RouteToDetachedWindow(int kind, const std::string& name, const std::vector<std::string>& args) override
    {
        m_log.push_back("route " + Describe(kind, name, args));
    }

private:
    // Kind 1, name "2317" and the arguments 2317 and 2454 give "1 2317 [2317] [2454]"; an empty
    // list leaves just the kind and the name.
    static std::string Describe(int kind, const std::string& name, const std::vector<std::string>& args)
    {
        std::string text = std::to_string(kind) + " " + name;
        for (const std::string& arg : args)
            text += " [" + arg + "]";
        return text;
    }

    Log& m_log;
};

class DetachedWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_data = std::filesystem::temp_directory_path() / ("quorvex-detached-" + std::to_string(getpid()));
        setenv("XDG_DATA_HOME", m_data.c_str(), 1);
        // SDL picks its video driver inside SDL_Init, so the variable has to be set before that
        // call.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Installed before the first form is made, so that no window of the test gets the
        // program's own context.
        GameForm::SetContextFactory([this](int, int) { return RefPtr<FormContext>::Adopt(new PageContext(log)); });
        main = new GameForm();
        // SetClientSize takes both values by reference, hence the variables. The width of 800 is
        // the base of the 600 expected for the technical-analysis window.
        int width = 800, height = 450;
        main->SetClientSize(width, height);
        // The first show mounts the resource archive, from which the titles and the stocks come.
        main->Show(true);
        // Has to follow Show, because the table is read from the archive mounted there. A failure
        // here ends SetUp and skips the test body, while TearDown still runs.
        ASSERT_TRUE(LoadStringTable());
        SetStringLanguage(1);
        LoadPresetTables();
    }
    void TearDown() override
    {
        // A copy of the list, since deleting a form also removes it from FormList. Walking it
        // backwards deletes the main window, the first one created, last.
        std::vector<WinForm*> forms = FormList();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            delete *it;
        // Closed forms stay in FormList until the idle step, so the loop has already deleted them;
        // only their stale pointers are dropped here.
        DeletionList().clear();
        ClearPresetTables();
        GetStringTable().Clear();
        UnmountResourceArchive();
        // The installed factory captures this fixture, so it is replaced before the fixture goes
        // away.
        GameForm::SetContextFactory({});
        SDL_Quit();
        unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_data);
    }

    // Keeps the order of FormList, which the tests index as the order of opening.
    std::vector<GameForm*> Detached() const
    {
        std::vector<GameForm*> forms;
        for (WinForm* form : FormList()) {
            if (form != main)
                forms.push_back(dynamic_cast<GameForm*>(form));
        }
        return forms;
    }

    Log log;
    GameForm* main { nullptr };

private:
    std::filesystem::path m_data;
};

TEST_F(DetachedWindows, AQuoteWindowOpensOnceAndTakesTheNewPageAfterwards)
{
    // The comma-separated text reaches the page as a list of three arguments, as the log check at
    // the end shows.
    OpenDetachedWindow(1, "2330", "2330,2317,2454");
    ASSERT_EQ(Detached().size(), 1u);
    GameForm* quotes = Detached().front();
    // The title is string 9900 plus the kind, followed by a space, even when no name comes after
    // it.
    EXPECT_EQ(quotes->GetTitle(), GetString(9901) + " ");
    EXPECT_EQ(quotes->GetPageKind(), 1);
    EXPECT_EQ(CurrentForm(), main);

    OpenDetachedWindow(1, "2317", "2317,2454");
    ASSERT_EQ(Detached().size(), 1u) << "no second window of the kind";
    EXPECT_EQ(quotes->GetPageName(), "2317");
    EXPECT_EQ(quotes->GetPageArgs(), (std::vector<std::string> { "2317", "2454" }));
    // One "open" and one "route" prove that the second call reused the window and passed the new
    // page on to its context.
    EXPECT_EQ(log, (Log { "open 1 2330 [2330] [2317] [2454]", "route 1 2317 [2317] [2454]" }));
    EXPECT_EQ(CurrentForm(), main) << "the main window is current again";
}

TEST_F(DetachedWindows, KindsTakeTheirNewNameOnlyWhereTheyShowOne)
{
    struct Case { int kind; bool takesName; } cases[] = { { 3, false }, { 9, true }, { 10, true } };
    for (const Case& c : cases) {
        OpenDetachedWindow(c.kind, "first", "");
        // The same kind again with another name and two arguments: the window is reused, the name
        // changes for kinds 9 and 10 only, and the arguments stay empty for all three.
        OpenDetachedWindow(c.kind, "second", "x,y");
        GameForm* form = FindDetachedForm(GetString(9900 + c.kind) + " ");
        ASSERT_NE(form, nullptr) << c.kind;
        EXPECT_EQ(form->GetPageName(), c.takesName ? "second" : "first") << c.kind;
        EXPECT_TRUE(form->GetPageArgs().empty()) << c.kind;
    }
    // Six calls over three kinds leave three windows.
    EXPECT_EQ(Detached().size(), 3u);
}

TEST_F(DetachedWindows, StockWindowsAreOnePerStockAndNamedAfterIt)
{
    OpenDetachedWindow(0, "2330", "");
    OpenDetachedWindow(0, "2317", "");
    // Six calls in this test leave four windows, because this one and the last find the window of
    // their stock already open.
    OpenDetachedWindow(0, "2330", "");
    OpenDetachedWindow(0, "no-such-stock", "");
    // Stocks the table does not know share the bare caption, yet each has a window of its own.
    OpenDetachedWindow(0, "no-such-stock-2", "");
    OpenDetachedWindow(0, "no-such-stock", "");
    const std::vector<GameForm*> forms = Detached();
    ASSERT_EQ(forms.size(), 4u);
    // The two unknown stocks have equal titles, so only the page name can tell their windows
    // apart.
    EXPECT_EQ(forms[2]->GetPageName(), "no-such-stock");
    EXPECT_EQ(forms[3]->GetPageName(), "no-such-stock-2");
    EXPECT_EQ(forms[3]->GetTitle(), GetString(9900) + " ");
    EXPECT_EQ(forms[0]->GetTitle(), GetString(9900) + " 2330泰光");
    EXPECT_EQ(forms[1]->GetTitle(), GetString(9900) + " 2317光食精密");
    EXPECT_EQ(forms[2]->GetTitle(), GetString(9900) + " ");
    EXPECT_EQ(FindDetachedForm(GetString(9900) + " 2317光食精密"), forms[1]);
    EXPECT_EQ(FindDetachedForm("unknown title"), nullptr) << "kind 0 needs the whole title";
}

TEST_F(DetachedWindows, TheTechnicalWindowIsThreeQuartersAsWideAndCloseAllKeepsTheMainOne)
{
    OpenDetachedWindow(10, "2330", "");
    OpenDetachedWindow(2, "blocks", "");
    int width = 0, height = 0;
    FindDetachedForm(GetString(9910) + " ")->GetClientSize(width, height);
    // Three quarters of the main window's 800; the height stays at 450.
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 450);
    FindDetachedForm(GetString(9902) + " ")->GetClientSize(width, height);
    EXPECT_EQ(width, 800);

    // Each opens at the top of the screen, a step further right than the one before, whole inside it.
    SDL_Rect area {};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &area), 0) << SDL_GetError();
    // Starts below zero so that a first window at x 0 still counts as further right.
    int previousLeft = -1;
    for (GameForm* form : Detached()) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(form->GetWindow(), &x, &y);
        form->GetClientSize(width, height);
        EXPECT_EQ(y, area.y);
        EXPECT_GT(x, previousLeft);
        EXPECT_LE(x + width, area.x + area.w);
        previousLeft = x;
    }

    CloseDetachedWindows();
    EXPECT_EQ(CurrentForm(), main);
    // Closing only queues the two windows; IdleAllForms below deletes them and takes them out of
    // FormList.
    EXPECT_EQ(DeletionList().size(), 2u);
    IdleAllForms();
    EXPECT_EQ(FormList(), std::vector<WinForm*> { main });
    EXPECT_EQ(FindDetachedForm(GetString(9902) + " "), nullptr);
}

} // namespace

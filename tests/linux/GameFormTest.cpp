// The application windows on SDL's offscreen driver (EGL pbuffers on Mesa's surfaceless platform):
// the form registry, the mapping of window messages to context calls, the 100 ms timer, the
// deletion of closed windows, the message loop's pacing and end, suspend and resume, and the test
// pattern with its screenshot.

#include "linux/FormEvents.h"
#include "linux/FormRegistry.h"
#include "linux/GameForm.h"
#include "linux/KeyMapping.h"
#include "linux/MessageLoop.h"
#include "linux/TestPatternContext.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/display/ImageCodecs.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/SavedPicture.h"
#include "shell/ShellEvents.h"
#include "shell/UiMessagePost.h"
#include "ui/GameContext.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records every call the window makes, in order.
class RecordingContext : public FormContext {
public:
    // The log belongs to the fixture and is shared by the contexts of all its windows, so its
    // order is the order of calls across windows.
    explicit RecordingContext(Log& log) : m_log(log) { }

    void Init(int width, int height, DisplaySurface&) override { Add("Init", width, height); }
    void MakeCurrent() override { }
    void Resize(int width, int height, bool force) override { Add("Resize", width, height, force); }
    // Counted and not logged, because the number of frames depends on time and would upset the
    // exact comparisons of the log.
    void RenderFrame() override { ++frames; }
    void Redraw() override { ++redraws; }
    void Pause() override { Add("Pause"); }
    void Resume() override { Add("Resume"); }
    void ReleaseUi() override { Add("ReleaseUi"); }
    void RequestScreenshot(int, int, int, int, const std::string&) override { Add("Screenshot"); }
    void OnMouseDown(int button, int x, int y) override { Add("MouseDown", button, x, y); }
    void OnMouseMove(int button, int x, int y) override { Add("MouseMove", button, x, y); }
    void OnMouseUp(int button, int x, int y) override { Add("MouseUp", button, x, y); }
    void OnSecondaryButtonUp() override { Add("SecondaryButtonUp"); }
    void OnMouseWheel(int x, int y, int delta) override { Add("MouseWheel", x, y, delta); }
    void OnKeyDown(int key) override { Add("KeyDown", key); }
    void OnKeyUp(int key) override { Add("KeyUp", key); }
    void OnText(const std::string& text) override { m_log.push_back("Text " + text); }
    void OnPrimaryDoubleClick(int button, int x, int y) override { Add("PrimaryDoubleClick", button, x, y); }
    void OnSecondaryDoubleClick(int button, int x, int y) override { Add("SecondaryDoubleClick", button, x, y); }
    // The two values are narrowed to int for the log, so they have to be small numbers.
    bool SendUiMessage(int id, intptr_t a, intptr_t b) override
    {
        Add("UiMessage", id, static_cast<int>(a), static_cast<int>(b));
        return false;
    }
    bool GetTextCaret(TextCaret&) const override { return false; }
    void OpenDetachedScreen(int kind, const std::string& name, const std::vector<std::string>&) override
    {
        m_log.push_back("OpenDetachedScreen " + std::to_string(kind) + " " + name);
    }
    void RouteToDetachedWindow(int kind, const std::string& name, const std::vector<std::string>&) override
    {
        m_log.push_back("RouteToDetachedWindow " + std::to_string(kind) + " " + name);
    }

    int frames { 0 };
    int redraws { 0 };

private:
    void Add(const char* call) { m_log.push_back(call); }
    // Appends each value after a space: MouseDown with 0, 10 and 20 gives "MouseDown 0 10 20". A
    // bool is promoted to int, so an unforced Resize ends in 0.
    template <typename... Values>
    void Add(const char* call, Values... values)
    {
        std::string line = call;
        ((line += " " + std::to_string(values)), ...);
        m_log.push_back(line);
    }

    Log& m_log;
};

// The braces zero the event. The window id is what FormWindowProc uses to find the form, and data1
// and data2 carry a size or a position for the kinds that have one.
SDL_Event WindowEvent(const WinForm& form, SDL_WindowEventID id, int data1 = 0, int data2 = 0)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = form.GetWindowId();
    event.window.event = id;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// clicks is SDL's running count within a series of quick clicks: 1 for the first press, 2 for the
// second, 3 for the third.
SDL_Event Button(const WinForm& form, bool down, uint8_t button, uint8_t clicks, int x, int y)
{
    SDL_Event event {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = form.GetWindowId();
    event.button.button = button;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(const WinForm& form, int x, int y)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = form.GetWindowId();
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Wheel(const WinForm& form, float notches, int x, int y, bool flipped = false)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = form.GetWindowId();
    // The whole-number field loses part notches: 0.5 becomes 0 here, and preciseY alone still
    // carries the half.
    event.wheel.y = static_cast<int>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

// Only the key code and the modifiers are filled in; the scan code stays 0, so the expected codes
// must come from the key code.
SDL_Event Key(const WinForm& form, bool down, SDL_Keycode key, uint16_t modifiers = KMOD_NONE)
{
    SDL_Event event {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = form.GetWindowId();
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event Text(const WinForm& form, const char* text)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = form.GetWindowId();
    // Cuts a text that is too long for the event's fixed buffer and still ends it with a NUL.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    return event;
}

// Builds the message without queueing it, so a test can hand it straight to FormWindowProc. A
// window id of 0 is used for messages that are not about a single window.
SDL_Event FormMessage(FormEvent kind, uint32_t windowId)
{
    SDL_Event event {};
    event.type = FormEventType();
    event.user.code = static_cast<int32_t>(kind);
    event.user.windowID = windowId;
    return event;
}

class GameFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main window creates the user folder: a folder of the test's own.
        m_data = std::filesystem::temp_directory_path() / ("quorvex-forms-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_data);
        setenv("XDG_DATA_HOME", m_data.c_str(), 1);
        // SDL reads the driver's name in SDL_Init, so this has to come first.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The factory puts each context it makes on the shared log. It captures the fixture, which
        // is why TearDown replaces it.
        GameForm::SetContextFactory([this](int, int) {
            auto* context = new RecordingContext(log);
            contexts.push_back(context);
            // The returned RefPtr takes over the new context, so the fixture must not delete it.
            return RefPtr<FormContext>::Adopt(context);
        });
    }

    void TearDown() override
    {
        // Forms left over by a test go the way the program ends: detached ones first.
        std::vector<WinForm*> forms = FormList();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            delete *it;
        // Forms still queued for deletion are in FormList too and were deleted by the loop, so the
        // queue holds stale pointers and is only emptied.
        DeletionList().clear();
        UnmountResourceArchive();
        GameForm::SetContextFactory({});
        SDL_Quit();
        unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_data);
    }

    // The main form, shown, with the messages of its showing handled and the log cleared.
    GameForm* ShownMainForm(int width = 640, int height = 360)
    {
        // The caller gets a plain pointer; TearDown deletes the form through FormList unless the
        // test has done so.
        auto* form = new GameForm();
        form->SetClientSize(width, height);
        form->Show(true);
        // Showing a window leaves events in SDL's queue. Handled later, they could add calls to
        // the log that a test compares exactly, so they are drained first and the log is cleared
        // after them.
        DrainMessages();
        log.clear();
        return form;
    }

    // Runs queued events through the same procedure as the tests' own events until the queue is
    // empty.
    static void DrainMessages()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            FormWindowProc(event);
    }

    // The cast holds only while the fixture's own factory is installed; tests that install another
    // kind of context must not call this.
    RecordingContext& ContextOf(const GameForm& form) { return *static_cast<RecordingContext*>(form.GetContext()); }

    Log log;
    std::vector<RecordingContext*> contexts;
    std::filesystem::path m_data;
};

TEST_F(GameFormTest, CreatesOnlyTheFiveWindowTypes)
{
    // Each form lives for one round and leaves FormList when it is destroyed, so the check after
    // the loops finds an empty list.
    for (int type = 0; type <= 4; ++type) {
        WinForm form;
        EXPECT_TRUE(form.Create(nullptr, type)) << type;
        EXPECT_EQ(FormList().back(), &form);
    }
    // The values just outside the range 0 to 4 on either side; a refused type leaves the form
    // without a window.
    for (int type : { -1, 5 }) {
        WinForm form;
        EXPECT_FALSE(form.Create(nullptr, type)) << type;
        EXPECT_EQ(form.GetWindow(), nullptr);
    }
    EXPECT_TRUE(FormList().empty()) << "a destroyed form leaves the list";
}

TEST_F(GameFormTest, FirstShowInitialisesTheContextOnceAtTheClientSize)
{
    auto* form = new GameForm();
    EXPECT_TRUE(form->IsMain());
    EXPECT_EQ(MainForm(), form);
    int width = 800;
    int height = 450;
    // Both values are passed by reference and hold the size in effect after the call.
    form->SetClientSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 450);
    EXPECT_FALSE(form->IsStarted());
    form->Show(true);
    // The second call must not initialise the context again, so the log holds a single Init.
    form->Show(true);
    EXPECT_TRUE(form->IsStarted());
    EXPECT_EQ(CurrentForm(), form);
    EXPECT_EQ(log, (Log { "Init 800 450" }));

    // A width of 0 keeps the current one.
    width = 0;
    height = 300;
    form->SetClientSize(width, height);
    // The 0 passed in has been replaced by the width that was kept.
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 300);
}

TEST_F(GameFormTest, MainWindowFirstShowCreatesTheUserFolderAndMountsTheArchive)
{
    // Taken before the window is shown, to prove that mounting replaces the file system and that
    // unmounting brings this one back.
    IFileSystem* plain = GetFileSystem();
    ShownMainForm();
    struct stat info {};
    ASSERT_EQ(stat((m_data / "quorvex").c_str(), &info), 0);
    // The mask strips the file type bits; what is left gives the folder's owner full access and
    // everybody else none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_NE(GetFileSystem(), plain);
    FileHandle table = GetFileSystem()->Open("string.txt", "rb");
    EXPECT_NE(table, nullptr) << "the table is read from the archive";
    if (table)
        GetFileSystem()->Close(table);
    UnmountResourceArchive();
    EXPECT_EQ(GetFileSystem(), plain);
}

// Filled by the plain function below, which has no access to the fixture. As it outlives each
// test, it is cleared before use.
std::vector<std::pair<int, int>> g_told;
void RecordTold(int id, std::string, intptr_t, int windowId) { g_told.emplace_back(id, windowId); }

TEST_F(GameFormTest, ALinkOrFileNothingOpensIsToldInTheWindowThatAsked)
{
    GameForm* form = ShownMainForm();
    // A desktop whose opener finds no browser: xdg-open ends with 3.
    const std::filesystem::path bin = m_data / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path opener = bin / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    g_told.clear();
    SetUiTextMessageSink(RecordTold);
    // The id current when the link is opened; the later message must still carry this 7.
    SetCurrentUiWindowId(7);

    // True says only that the opener was started, not that it found a program for the link.
    EXPECT_TRUE(form->OpenDocument("https://example.com/page")) << "xdg-open started";
    // The failure is known only after the opener has ended, so the message is waited for.
    testwait::PollUntil([] { return !g_told.empty(); }, std::chrono::milliseconds(20));
    EXPECT_EQ(g_told, (std::vector<std::pair<int, int>> { { EventShowMessage, 7 } }));
    // A target that may not be opened at all is told at once.
    EXPECT_FALSE(form->OpenDocument("file:///etc/passwd"));
    // No waiting here: the refused target adds its message before OpenDocument returns.
    EXPECT_EQ(g_told.size(), 2u);

    // The sink, the window id and PATH belong to the whole process and would otherwise carry over
    // into later tests.
    SetUiTextMessageSink(nullptr);
    SetCurrentUiWindowId(-1);
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(GameFormTest, NothingIsForwardedBeforeTheFirstShow)
{
    // The window already exists and has an id, so the events do find their form; it is the missing
    // first Show that keeps the context from hearing of them.
    auto* form = new GameForm();
    FormWindowProc(Button(*form, true, SDL_BUTTON_LEFT, 1, 5, 5));
    FormWindowProc(Key(*form, true, SDLK_a));
    FormWindowProc(Text(*form, "a"));
    EXPECT_TRUE(log.empty());
}

TEST_F(GameFormTest, AnUncoveredWindowHasItsNextFrameDrawnWhole)
{
    GameForm* form = ShownMainForm();
    RecordingContext& context = ContextOf(*form);
    // Showing the window may already have asked for redraws, so the test compares with this count
    // and not with 0.
    const int before = context.redraws;
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(context.redraws, before + 1);
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_MOVED, 5, 5));
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(context.redraws, before + 1) << "the window kept its pixels";
}

TEST_F(GameFormTest, PointerInputReachesTheContextWithDoubleClickSemantics)
{
    GameForm* form = ShownMainForm();
    // A double click: press, release, double click, release; a third click is a press again.
    const SDL_Event events[] = {
        Motion(*form, 10, 20),
        Button(*form, true, SDL_BUTTON_LEFT, 1, 10, 20),
        Button(*form, false, SDL_BUTTON_LEFT, 1, 10, 20),
        Button(*form, true, SDL_BUTTON_LEFT, 2, 11, 21),
        Button(*form, false, SDL_BUTTON_LEFT, 2, 11, 21),
        Button(*form, true, SDL_BUTTON_LEFT, 3, 12, 22),
        Button(*form, false, SDL_BUTTON_LEFT, 3, 12, 22),
        // The right button: a press alone does nothing, its release is a secondary click.
        Button(*form, true, SDL_BUTTON_RIGHT, 1, 30, 40),
        Button(*form, false, SDL_BUTTON_RIGHT, 1, 30, 40),
        Button(*form, true, SDL_BUTTON_RIGHT, 2, 30, 40),
        Button(*form, false, SDL_BUTTON_RIGHT, 2, 30, 40),
        // The middle button is not used.
        Button(*form, true, SDL_BUTTON_MIDDLE, 1, 1, 1),
        Button(*form, false, SDL_BUTTON_MIDDLE, 1, 1, 1),
        // The wheel: a notch forward and back, half a notch, and a flipped notch.
        Wheel(*form, 1.0f, 50, 60),
        Wheel(*form, -1.0f, 50, 60),
        Wheel(*form, 0.5f, 50, 60),
        Wheel(*form, 1.0f, 50, 60, true),
    };
    // The click count decides the call: a left press with count 2 becomes PrimaryDoubleClick in
    // place of MouseDown, while count 3 is a MouseDown again. Every left release is reported as
    // MouseUp.
    for (const SDL_Event& event : events)
        FormWindowProc(event);
    // A full wheel notch is 300, so half a notch gives 150, which shows that the precise value is
    // used. A flipped notch forward changes sign and gives -300.
    EXPECT_EQ(log, (Log {
        "MouseMove 0 10 20",
        "MouseDown 0 10 20",
        "MouseUp 0 10 20",
        "PrimaryDoubleClick 0 11 21",
        "MouseUp 0 11 21",
        "MouseDown 0 12 22",
        "MouseUp 0 12 22",
        "SecondaryButtonUp",
        "SecondaryDoubleClick 1 30 40",
        "SecondaryButtonUp",
        "MouseWheel 50 60 300",
        "MouseWheel 50 60 -300",
        "MouseWheel 50 60 150",
        "MouseWheel 50 60 -300",
    }));
}

TEST_F(GameFormTest, KeysAndTextReachTheContextAndEscapeIsAMessage)
{
    GameForm* form = ShownMainForm();
    const SDL_Event events[] = {
        Key(*form, true, SDLK_a),
        Text(*form, "a"),
        Key(*form, false, SDLK_a),
        Key(*form, true, SDLK_RETURN),
        Key(*form, false, SDLK_RETURN),
        // Escape goes down as the escape message; its release is an ordinary key release.
        Key(*form, true, SDLK_ESCAPE),
        Key(*form, false, SDLK_ESCAPE),
        // Alt chords are the system's; AltGr (Ctrl+Alt) chords are not.
        Key(*form, true, SDLK_f, KMOD_LALT),
        Key(*form, false, SDLK_f, KMOD_LALT),
        Key(*form, true, SDLK_q, KMOD_LALT | KMOD_LCTRL),
        // A phrase from the input method arrives one character at a time; an emoji stays whole.
        Text(*form, "\xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80"),
        // A key with no code is dropped.
        Key(*form, true, SDLK_VOLUMEUP),
    };
    for (const SDL_Event& event : events)
        FormWindowProc(event);
    // Letters arrive as the code of their capital: SDLK_a is 97, the context gets 65. Both halves
    // of Alt+F are missing, while Q with Ctrl and Alt arrives as 81. The ten-byte phrase splits
    // into characters of 3, 3 and 4 bytes, never inside one.
    EXPECT_EQ(log, (Log {
        "KeyDown 65",
        "Text a",
        "KeyUp 65",
        "KeyDown 13",
        "KeyUp 13",
        "UiMessage 1 0 0",
        "KeyUp 27",
        "KeyDown 81",
        "Text \xE4\xB8\xAD",
        "Text \xE6\x96\x87",
        "Text \xF0\x9F\x98\x80",
    }));
}

TEST_F(GameFormTest, InputGoesToTheWindowItNamesAndMakesThatFormCurrent)
{
    GameForm* main = ShownMainForm();
    auto* detached = new GameForm(320, 200, 1920, 1024, 3, "TSE", {});
    detached->Show(true);
    DrainMessages();
    log.clear();
    EXPECT_EQ(CurrentForm(), detached);

    FormWindowProc(Button(*main, true, SDL_BUTTON_LEFT, 1, 1, 2));
    EXPECT_EQ(CurrentForm(), main);
    FormWindowProc(Button(*detached, true, SDL_BUTTON_LEFT, 1, 3, 4));
    EXPECT_EQ(CurrentForm(), detached);
    SDL_Event stray = Button(*main, true, SDL_BUTTON_LEFT, 1, 5, 6);
    // An id that belongs to no form: the click must be dropped and not fall to the current window,
    // so the log below has two entries.
    stray.button.windowID = 4242;
    FormWindowProc(stray);
    EXPECT_EQ(log, (Log { "MouseDown 0 1 2", "MouseDown 0 3 4" }));
    // Handling input does not draw; frames come from rendering alone.
    EXPECT_EQ(ContextOf(*detached).frames, 0);
}

TEST_F(GameFormTest, DetachedWindowOpensItsPageAndIsDeletedOnlyByTheIdleStep)
{
    GameForm* main = ShownMainForm();
    auto* detached = new GameForm(320, 200, 1920, 1024, 0, "2330", { "x" });
    int width = 0;
    int height = 0;
    detached->GetClientSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_FALSE(detached->IsMain());
    EXPECT_EQ(MainForm(), main);
    detached->Show(true);
    // The context is initialised before the page is opened in it; the window's third argument,
    // "x", is not part of this log.
    EXPECT_EQ(log, (Log { "Init 320 200", "OpenDetachedScreen 0 2330" }));
    EXPECT_TRUE(detached->BringToTop());
    // Bringing an open window to the top sends it its page again, as a route and not as a second
    // open.
    EXPECT_EQ(log.back(), "RouteToDetachedWindow 0 2330");

    // Closed twice in one batch (two clicks on the close button): queued once.
    FormWindowProc(WindowEvent(*detached, SDL_WINDOWEVENT_CLOSE));
    FormWindowProc(WindowEvent(*detached, SDL_WINDOWEVENT_CLOSE));
    // Closing leaves the form in FormList. It is deleted in the idle step, so code still handling
    // messages of the batch does not meet a freed form.
    ASSERT_EQ(FormList().size(), 2u);
    RenderAllForms();
    EXPECT_EQ(ContextOf(*detached).frames, 1) << "a closed window renders until the idle step";
    log.clear();
    IdleAllForms();
    EXPECT_EQ(FormList(), std::vector<WinForm*> { main });
    EXPECT_TRUE(DeletionList().empty());
    // One ReleaseUi although the window was closed twice: a second entry in the queue would have
    // meant a second deletion.
    EXPECT_EQ(log, (Log { "ReleaseUi" }));
    // The detached window was the current one, and deleting it clears that pointer without
    // choosing the main window instead.
    EXPECT_EQ(CurrentForm(), nullptr) << "the current form is not left pointing at the deleted one";
}

TEST_F(GameFormTest, CloseFormsClosesEveryWindowButTheMainOne)
{
    GameForm* main = ShownMainForm();
    // With the main window alone there is nothing to queue.
    CloseForms();
    EXPECT_TRUE(DeletionList().empty());
    for (int kind : { 1, 2 })
        (new GameForm(200, 100, 1920, 1024, kind, "p", {}))->Show(true);
    CloseForms();
    EXPECT_EQ(DeletionList().size(), 2u);
    IdleAllForms();
    EXPECT_EQ(FormList(), std::vector<WinForm*> { main });
}

TEST_F(GameFormTest, InactiveOrMinimisedWindowsRunTheTimer)
{
    GameForm* form = ShownMainForm();
    EXPECT_FALSE(form->IsTimerRunning());
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(form->IsTimerRunning());
    // Clears any paint request still pending, so that the check below sees the effect of
    // Invalidate alone.
    form->Validate();
    form->Invalidate();
    EXPECT_FALSE(form->IsInvalidated()) << "an inactive window paints only on its timer";
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(form->IsTimerRunning());

    // Losing the focus and being minimised each keep the timer running. It stops only when neither
    // holds, so gaining the focus while minimised is not enough and the restore ends it.
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(form->IsTimerRunning());
    EXPECT_FALSE(form->IsRestored());
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_FOCUS_LOST));
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(form->IsTimerRunning()) << "still minimised";
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(form->IsTimerRunning());
    EXPECT_TRUE(form->IsRestored());
    // The whole sequence of focus changes, minimising and restoring reaches the context as one
    // Resize at the unchanged size.
    EXPECT_EQ(log, (Log { "Resize 640 360 0" }));

    // The timer's ticks arrive as messages of the window.
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_FOCUS_LOST));
    SDL_Event event;
    bool ticked = false;
    // Waits in steps of 20 ms up to a time limit, so a timer that never ticks fails the test and
    // does not hang it. Other events taken from the queue meanwhile are dropped.
    for (const auto until = std::chrono::steady_clock::now() + testwait::kAnswer; !ticked && std::chrono::steady_clock::now() < until;) {
        // The tick must be a Timer message and carry this form's id; a message of another kind or
        // window does not count.
        if (SDL_WaitEventTimeout(&event, 20) && event.type == FormEventType())
            ticked = event.user.code == static_cast<int32_t>(FormEvent::Timer) && event.user.windowID == form->GetWindowId();
    }
    EXPECT_TRUE(ticked);
}

TEST_F(GameFormTest, DraggingWiderThanTheAspectLimitIsCut)
{
    GameForm* form = ShownMainForm();
    // Sets the real window to the size the event below reports, since the handler then changes the
    // window itself.
    SDL_SetWindowSize(form->GetWindow(), 2000, 1000);
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_SIZE_CHANGED, 2000, 1000));
    int width = 0;
    int height = 0;
    form->GetClientSize(width, height);
    // The width may be at most 1.9 times the height: 2000 by 1000 is cut to 1900 by 1000, and the
    // height stays.
    EXPECT_EQ(width, 1900);
    EXPECT_EQ(height, 1000);
    EXPECT_TRUE(log.empty()) << "the cut size arrives as a size message of its own";
    // Exactly at the limit, so this size is passed on to the context.
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_SIZE_CHANGED, 1900, 1000));
    EXPECT_EQ(log, (Log { "Resize 1900 1000 0" }));
}

TEST_F(GameFormTest, SuspendPausesEveryWindowAndResumeRestartsIt)
{
    GameForm* main = ShownMainForm();
    auto* detached = new GameForm(200, 100, 1920, 1024, 2, "p", {});
    detached->Show(true);
    DrainMessages();
    log.clear();
    testing::internal::CaptureStdout();
    // Id 0 names no window, and the message reaches both of them.
    FormWindowProc(FormMessage(FormEvent::Suspend, 0));
    FormWindowProc(FormMessage(FormEvent::Resume, 0));
    const std::string printed = testing::internal::GetCapturedStdout();
    // Both windows are paused by the first message before either is resumed by the second.
    EXPECT_EQ(log, (Log { "Pause", "Pause", "Resume", "Resume" }));
    EXPECT_NE(printed.find("system suspended\n"), std::string::npos);
    EXPECT_EQ(main->GetContext() != nullptr, true);
}

// Runs the loop on the main form for about the given time, then closes the window as its close
// button would; answers how many frames the form rendered.
int FramesInLoop(GameForm& form, RecordingContext& context, uint32_t ms, int frameRate, MessageLoopOptions options = {})
{
    // SDL may run the callback on a thread of its own, so it only pushes an event and leaves the
    // form alone. The window id travels inside the pointer value, so nothing has to stay alive for
    // it; returning 0 makes the timer fire once.
    SDL_AddTimer(ms, [](uint32_t, void* id) -> uint32_t {
        PushFormEvent(FormEvent::Close, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(id)));
        return 0;
    }, reinterpret_cast<void*>(static_cast<uintptr_t>(form.GetWindowId())));
    // Replaces any frame rate set in the options passed in.
    options.frameRate = frameRate;
    const int before = context.frames;
    RunMessageLoop(options);
    // The context can still be read here because the loop ends without destroying the main window.
    return context.frames - before;
}

TEST_F(GameFormTest, TracedInputTellsEachDoubleClickTheWindowTook)
{
    GameForm* form = ShownMainForm();
    // A double click, then two clicks the toolkit counted apart (each the first of its run), as it
    // does with a quick pair it read late on a loaded machine.
    const std::pair<bool, uint8_t> presses[] = { { true, 1 }, { false, 1 }, { true, 2 }, { false, 2 },
        { true, 1 }, { false, 1 }, { true, 1 }, { false, 1 } };
    for (const auto& [down, clicks] : presses) {
        SDL_Event event = Button(*form, down, SDL_BUTTON_LEFT, clicks, 10, 20);
        // All eight events wait in the queue before the loop starts and are handled by its real
        // path, which is what prints the trace.
        SDL_PushEvent(&event);
    }
    MessageLoopOptions options;
    options.traceInput = true;
    testing::internal::CaptureStdout();
    FramesInLoop(*form, ContextOf(*form), 300, 60, options);
    std::istringstream printed(testing::internal::GetCapturedStdout());
    std::vector<std::string> handled;
    for (std::string line; std::getline(printed, line);) {
        // 15 is the length of "input handled: ", so the name of the call and its number remain.
        if (line.starts_with("input handled: "))
            handled.push_back(line.substr(15));
    }
    // Four releases and one double click: ordinary presses leave no line, and the two clicks
    // counted apart do not make a second DoubleClick.
    EXPECT_EQ(handled, (std::vector<std::string> { "MouseUp 1", "DoubleClick 1", "MouseUp 1", "MouseUp 1", "MouseUp 1" }));
}

TEST_F(GameFormTest, ActiveWindowRendersContinuouslyAtTheFrameCap)
{
    GameForm* form = ShownMainForm();
    const auto start = std::chrono::steady_clock::now();
    const int frames = FramesInLoop(*form, ContextOf(*form), 500, 40);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.45) << "the loop ended only when the main window closed";
    // The limit follows the time measured: half a second at 40 allows 20 frames plus 2 to spare,
    // and a slower run is allowed more.
    EXPECT_LE(frames, static_cast<int>(40 * seconds) + 2) << "capped at 40 frames a second";
    // Well below the 20 frames possible, which leaves room for a busy machine.
    EXPECT_GE(frames, 8) << "rendered continuously";
}

TEST_F(GameFormTest, InactiveWindowRendersTenTimesASecond)
{
    GameForm* form = ShownMainForm();
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_FOCUS_LOST));
    // Painting on the 100 ms timer gives about 6 frames in 650 ms, hence the range of 3 to 8; at
    // the cap of 60 it would be about 39.
    const int frames = FramesInLoop(*form, ContextOf(*form), 650, 60);
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 8);
}

TEST_F(GameFormTest, QuitSystemRequestClosesTheMainWindowAndEndsTheLoop)
{
    GameForm* form = ShownMainForm();
    FormWindowProc(WindowEvent(*form, SDL_WINDOWEVENT_FOCUS_LOST));
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    // Queued before the loop starts, as there is no closing timer here: the loop has to end
    // because of this event alone.
    SDL_PushEvent(&quit);
    RunMessageLoop({});
    EXPECT_EQ(FormList().size(), 1u) << "the main window is destroyed by its owner after the loop";
}

// The window layer's own check: the test pattern.
class TestPattern : public GameFormTest {
protected:
    void SetUp() override
    {
        // The base sets up SDL and installs the recording factory, so the factory below must be
        // set after it to take effect.
        GameFormTest::SetUp();
        GameForm::SetContextFactory([](int, int) { return RefPtr<FormContext>::Adopt(new TestPatternContext()); });
    }
};

TEST_F(TestPattern, FrameIsDrawnAndSavedTheRightWayUp)
{
    {
        // Owned by this block, so the form has left FormList before TearDown deletes what remains
        // there.
        auto form = std::make_unique<GameForm>();
        int width = 480;
        int height = 270;
        form->SetClientSize(width, height);
        form->Show(true);
        const std::string path = testsupport::FramePath("test_pattern");
        // Removes a picture from an earlier run, which could otherwise be read in place of a new
        // one.
        std::remove(path.c_str());
        form->Render();
        // Only notes the request; the file is written during the next Render, whose output is
        // therefore captured.
        form->GetContext()->RequestScreenshot(0, 0, width, height, path);
        testing::internal::CaptureStdout();
        form->Render();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "screenshot saved: " + path + "\n");

        SavedPicture picture;
        ASSERT_TRUE(picture.Read(path));
        ASSERT_EQ(picture.info.width, 480);
        ASSERT_EQ(picture.info.height, 270);
        using Rgb = std::array<int, 3>;
        const Rgb black { 0, 0, 0 }, white { 255, 255, 255 }, red { 255, 0, 0 }, green { 0, 255, 0 }, blue { 0, 0, 255 };
        // The corners differ in colour so that a mirrored picture fails: upside down, the red
        // top-left and the blue bottom-left would change places. The bars start at x 48 and are 48
        // wide, so the middle of the sixth is 48 + 240 + 24 = 312.
        struct Case { int x, y; Rgb expected; const char* what; } cases[] = {
            { 0, 135, white, "left edge" },
            { 479, 135, white, "right edge" },
            { 240, 0, white, "top edge" },
            { 240, 269, white, "bottom edge" },
            { 20, 20, red, "top-left corner" },
            { 459, 20, green, "top-right corner" },
            { 20, 249, blue, "bottom-left corner" },
            { 459, 249, white, "bottom-right corner" },
            { 24, 135, black, "background" },
            { 48 + 24 * 0 + 12, 100, white, "first bar" },
            { 48 + 48 * 5 + 24, 100, red, "sixth bar" },
            { 48 + 48 * 6 + 24, 100, blue, "seventh bar" },
            { 50, 189, black, "darkest step of the ramp" },
            { 428, 189, white, "lightest step of the ramp" },
        };
        for (const Case& c : cases)
            EXPECT_EQ(picture.At(c.x, c.y), c.expected) << c.what;

        // A part of the window: the rectangle is taken from the top left.
        const std::string part = testsupport::FramePath("test_pattern_corner");
        // Red at 20, 20 proves that the rectangle is measured from the top; measured from the
        // bottom, the same numbers would give the blue corner.
        form->GetContext()->RequestScreenshot(0, 0, 40, 30, part);
        testing::internal::CaptureStdout();
        // The line about the saved picture is captured and thrown away to keep it out of the
        // test's output.
        form->Render();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(picture.Read(part));
        EXPECT_EQ(picture.info.width, 40);
        EXPECT_EQ(picture.info.height, 30);
        EXPECT_EQ(picture.At(20, 20), red);

        // JPEG too; anything else is refused.
        const std::string jpeg = testsupport::FramePath("test_pattern_jpeg") + ".jpg";
        EXPECT_TRUE(SaveScreenshot({ 0, 0, 480, 270 }, 270, jpeg));
        ImageInfo info;
        EXPECT_TRUE(ReadJpeg(jpeg, info, true, nullptr, false));
        EXPECT_EQ(info.width, 480);
        // The name's ending is the difference from the JPEG case that matters: ".jpg" is written,
        // ".bmp" is answered with false.
        EXPECT_FALSE(SaveScreenshot({ 0, 0, 10, 10 }, 270, "/tmp/shot.bmp"));
    }
}

} // namespace

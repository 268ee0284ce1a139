#include "linux/MessageLoop.h"

#include "linux/FormEvents.h"
#include "linux/FormRegistry.h"
#include "linux/GameForm.h"
#include "linux/HeapTrim.h"
#include "linux/PointerCapture.h"

#include "Plinth/ui/UI_FadeCtrl.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The longest wait while a pumped toolkit has windows open.
constexpr int kPumpIntervalMs = 10;
// Frames, or time from the first frame after the input, after which traced input is printed even
// while a fade runs (one left running on a screen that no longer updates); the time counts where
// frames come slowly.
constexpr int kTraceMostFrames = 120;
constexpr auto kTraceMostTime = std::chrono::seconds(2);
// How long the loop sleeps at most while traced input waits to be printed.
constexpr int kTraceWaitMs = 100;

std::vector<MessageLoopPump> g_pumps;

// Set by SIGUSR2 when the screen check is on; read by the loop.
volatile std::sig_atomic_t g_screenCheckAsked = 0;

void OnScreenCheckSignal(int)
{
    g_screenCheckAsked = 1;
}

// Asks every started window for the record of its next frame; the number of the request.
int RequestScreenChecks(const std::string& folder)
{
    static int requests = 0;
    ++requests;
    int window = 0;
    for (WinForm* form : FormList()) {
        auto* gameForm = dynamic_cast<GameForm*>(form);
        if (!gameForm || !gameForm->IsStarted() || !gameForm->GetContext())
            continue;
        gameForm->MakeCurrent();
        gameForm->GetContext()->RequestScreenCheck(folder + "/check-" + std::to_string(requests) + "-" + std::to_string(window++) + ".txt");
    }
    return requests;
}

struct Batch {
    bool quit { false };
    // Input or a message other than the timer.
    bool anyEvent { false };
    bool paintSeen { false };
    bool timerSeen { false };
    // Released buttons and keys, for the input trace.
    std::vector<std::string> handled;
};

void NoteHandledInput(const SDL_Event& event, Batch& batch)
{
    if (event.type == SDL_MOUSEBUTTONDOWN && GameForm::IsDoubleClick(event.button))
        batch.handled.push_back("DoubleClick " + std::to_string(event.button.button));
    else if (event.type == SDL_MOUSEBUTTONUP)
        batch.handled.push_back("MouseUp " + std::to_string(event.button.button));
    else if (event.type == SDL_KEYUP)
        batch.handled.push_back(std::string("KeyUp ") + SDL_GetKeyName(event.key.keysym.sym));
}

uint32_t OnScreenshotTimer(uint32_t, void*)
{
    PushFormEvent(FormEvent::Screenshot, 0);
    return 0;
}

void TakeScreenshot(const std::string& path)
{
    GameForm* form = MainForm();
    if (!form || !form->IsStarted())
        return;
    int width = 0;
    int height = 0;
    form->GetClientSize(width, height);
    form->MakeCurrent();
    form->GetContext()->RequestScreenshot(0, 0, width, height, path);
}

// One message of a batch: the loop's own messages are handled here, the rest go to their form.
void Dispatch(const SDL_Event& event, Batch& batch, const MessageLoopOptions& options)
{
    // Everything but the windows' own timer is input or a message for them.
    batch.anyEvent = batch.anyEvent || event.type != FormEventType() || static_cast<FormEvent>(event.user.code) != FormEvent::Timer;
    if (event.type == SDL_QUIT) {
        // The system asks the program to end (a signal, the session closing): close the main window
        // as its close button would.
        if (GameForm* form = MainForm())
            form->PostClose();
        else
            batch.quit = true;
        return;
    }
    if (event.type == FormEventType()) {
        switch (static_cast<FormEvent>(event.user.code)) {
        case FormEvent::Quit:
            batch.quit = true;
            return;
        case FormEvent::Timer:
            batch.timerSeen = true;
            return;
        case FormEvent::Screenshot:
            TakeScreenshot(options.screenshotPath);
            return;
        default:
            break;
        }
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        batch.paintSeen = true;
    }
    SDL_Event addressed = event;
    AddressPointerButton(addressed);
    FormWindowProc(addressed);
    if (options.traceInput)
        NoteHandledInput(event, batch);
}

} // namespace

void AddMessageLoopPump(MessageLoopPump pump)
{
    if (pump && std::find(g_pumps.begin(), g_pumps.end(), pump) == g_pumps.end())
        g_pumps.push_back(pump);
}

void RunMessageLoop(const MessageLoopOptions& options)
{
    const auto frameInterval = std::chrono::microseconds(1000000 / (options.frameRate > 0 ? options.frameRate : 60));
    Clock::time_point nextFrame = Clock::now();
    SDL_TimerID screenshotTimer = 0;
    if (!options.screenshotPath.empty())
        screenshotTimer = SDL_AddTimer(options.screenshotDelayMs, OnScreenshotTimer, nullptr);
    // Traced input waiting for the frame that shows its effect, and the frames drawn since.
    std::vector<std::string> undrawn;
    int framesSinceInput = 0;
    Clock::time_point firstInput;
    Clock::time_point firstFrameAfterInput;
    HeapTrim heapTrim;
    // The screen check asked for and not yet drawn (0: none).
    int screenCheck = 0;
    if (!options.screenCheckFolder.empty())
        std::signal(SIGUSR2, OnScreenCheckSignal);

    for (;;) {
        Batch batch;
        SDL_Event event;
        bool waiting;
        bool pumping = false;
        for (MessageLoopPump pump : g_pumps)
            pumping = pump() || pumping;
        if (AnyFormInvalidated()) {
            // An invalidated window is a paint message that is due at the next frame time.
            const auto now = Clock::now();
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrame - now).count();
            if (pumping && wait > kPumpIntervalMs)
                wait = kPumpIntervalMs;
            waiting = wait > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(wait)) == 1 : SDL_PollEvent(&event) == 1;
        } else if (pumping) {
            waiting = SDL_WaitEventTimeout(&event, kPumpIntervalMs) == 1;
        } else if (!undrawn.empty()) {
            // Traced input waits for its frame or its time; no message may come to wake the loop.
            waiting = SDL_WaitEventTimeout(&event, kTraceWaitMs) == 1;
        } else {
            waiting = SDL_WaitEvent(&event) == 1;
        }
        while (waiting) {
            Dispatch(event, batch, options);
            waiting = SDL_PollEvent(&event) == 1;
        }
        undrawn.insert(undrawn.end(), batch.handled.begin(), batch.handled.end());
        const auto now = Clock::now();
        if (AnyFormInvalidated() && now >= nextFrame)
            batch.paintSeen = true;
        if (g_screenCheckAsked && !options.screenCheckFolder.empty()) {
            g_screenCheckAsked = 0;
            screenCheck = RequestScreenChecks(options.screenCheckFolder);
            batch.paintSeen = true;
        }
        const bool render = batch.paintSeen || batch.timerSeen;
        bool busy = false;
        if (render) {
            busy = RenderAllForms();
            ValidateAllForms();
            if (screenCheck) {
                std::printf("screen check %d done\n", screenCheck);
                std::fflush(stdout);
                screenCheck = 0;
            }
            // Frames keep their cadence; after a stall the cadence starts again from now instead of
            // catching up in a burst.
            nextFrame += frameInterval;
            if (nextFrame < now)
                nextFrame = now + frameInterval;
        }
        if (!batch.handled.empty() && undrawn.size() == batch.handled.size())
            firstInput = now;
        if (!undrawn.empty() && render && framesSinceInput++ == 0)
            firstFrameAfterInput = now;
        // Without any frame (no window to draw), the time counts from the input itself.
        const bool settled = UI_FadeCtrl::RunningCount() == 0 || framesSinceInput >= kTraceMostFrames
            || (framesSinceInput > 0 && now - firstFrameAfterInput >= kTraceMostTime)
            || (framesSinceInput == 0 && !AnyFormInvalidated() && now - firstInput >= kTraceMostTime);
        if (!undrawn.empty() && settled && (render || !AnyFormInvalidated())) {
            for (const std::string& input : undrawn)
                std::printf("input handled: %s\n", input.c_str());
            std::fflush(stdout);
            undrawn.clear();
            framesSinceInput = 0;
        }
        IdleAllForms();
        // The heap's free pages go back only at a quiet moment, never in a frame with input or data.
        if (batch.anyEvent || busy)
            heapTrim.NoteActivity(Clock::now());
        heapTrim.Check(Clock::now());
        if (batch.quit)
            break;
    }
    if (screenshotTimer)
        SDL_RemoveTimer(screenshotTimer);
}

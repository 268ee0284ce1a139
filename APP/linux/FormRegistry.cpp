/*
 * Keeps the lists of open and doomed forms and the current form, and runs the per-round steps over
 * them. FormWindowProc hands an SDL event to the form it names, RenderAllForms draws, and
 * IdleAllForms invalidates the forms and then deletes the queued ones. A form is thus never
 * destroyed while one of its own handlers runs, provided it is queued and not deleted directly.
 */
#include "linux/FormRegistry.h"

#include "linux/FormEvents.h"
#include "linux/GameForm.h"
#include "Plinth/base/cslock.h"

#include <SDL.h>

#include <memory>

namespace {

// Not owned; a form clears it in its destructor when it is the current one.
GameForm* g_currentForm { nullptr };

// The window a message is meant for; 0 when it names none.
uint32_t EventWindowId(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    // The registered type is known only at run time, so it cannot be a case label.
    default: return event.type == FormEventType() ? event.user.windowID : 0;
    }
}

} // namespace

std::vector<WinForm*>& FormList()
{
    static std::vector<WinForm*> forms;
    return forms;
}

std::vector<WinForm*>& DeletionList()
{
    static std::vector<WinForm*> forms;
    return forms;
}

CS_Lock& FormsLock()
{
    static CS_Lock lock;
    return lock;
}

GameForm* CurrentForm()
{
    CS_AutoLock hold(FormsLock());
    return g_currentForm;
}

void SetCurrentForm(GameForm* form)
{
    CS_AutoLock hold(FormsLock());
    g_currentForm = form;
    if (form && form->GetContext())
        form->GetContext()->MakeCurrent();
}

GameForm* MainForm()
{
    CS_AutoLock hold(FormsLock());
    for (WinForm* form : FormList()) {
        auto* gameForm = dynamic_cast<GameForm*>(form);
        if (gameForm && gameForm->IsMain())
            return gameForm;
    }
    return nullptr;
}

void CloseForms()
{
    CS_AutoLock hold(FormsLock());
    // Closing only queues: the list does not change while it is walked.
    const std::vector<WinForm*>& forms = FormList();
    // Starts at 1 to spare the main form at index 0; an empty list is fine.
    for (size_t i = 1; i < forms.size(); ++i)
        forms[i]->Close();
}

bool RenderAllForms()
{
    // A copy: a frame may open a window, which joins the list.
    const std::vector<WinForm*> forms = FormList();
    bool busy = false;
    for (WinForm* form : forms) {
        form->Render();
        const auto* game = dynamic_cast<GameForm*>(form);
        // Every form is rendered even when an earlier one was busy; only the busy check is cut
        // short.
        busy = busy || (game && game->IsStarted() && game->GetContext() && game->GetContext()->FrameBusy());
    }
    return busy;
}

void IdleAllForms()
{
    for (WinForm* form : FormList())
        form->Invalidate();
    std::vector<WinForm*> doomed;
    // Taking the whole list first means a form queued while these are being destroyed waits for
    // the next call.
    doomed.swap(DeletionList());
    for (WinForm* form : doomed)
        std::unique_ptr<WinForm> owned(form);
}

bool AnyFormInvalidated()
{
    for (WinForm* form : FormList()) {
        if (form->IsInvalidated())
            return true;
    }
    return false;
}

void ValidateAllForms()
{
    for (WinForm* form : FormList())
        form->Validate();
}

void FormWindowProc(const SDL_Event& event)
{
    const uint32_t windowId = EventWindowId(event);
    if (windowId == 0) {
        if (event.type != FormEventType())
            return;
        const std::vector<WinForm*> forms = FormList();
        for (WinForm* form : forms)
            form->WindowProc(event);
        return;
    }
    for (WinForm* form : FormList()) {
        if (form->GetWindowId() == windowId) {
            form->WindowProc(event);
            // Leaves at once, because the handler may have changed the list this loop walks.
            return;
        }
    }
}

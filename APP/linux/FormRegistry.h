#pragma once
// The program's forms: the list of every form with a window (in creation order, so the main form
// is first), the forms waiting to be deleted after the current message batch, and the current form,
// whose run-loop context is the program's current one. Only the main thread walks or changes the
// lists; the forms lock guards the current form and the searches.
#include <vector>

class CS_Lock;
class GameForm;
class WinForm;
union SDL_Event;

std::vector<WinForm*>& FormList();
std::vector<WinForm*>& DeletionList();
CS_Lock& FormsLock();

GameForm* CurrentForm();
// Makes the form current and its context the program's current one.
void SetCurrentForm(GameForm* form);
// The first form of the list that is the main window; null when there is none.
GameForm* MainForm();
// Closes every form but the first (the main form).
void CloseForms();

// Every form renders one frame, in list order.
// Renders every window; true when any of them was busy (a message, input or a changed frame).
bool RenderAllForms();
// Every form invalidates itself (when restored and active); then the forms queued for deletion are
// destroyed, in list order.
void IdleAllForms();
// True while a form waits to be painted.
bool AnyFormInvalidated();
void ValidateAllForms();

// Routes a window message to the first form whose window it names. A message naming no window (the
// system's suspend and resume) goes to every form; one for an unknown window is dropped.
void FormWindowProc(const SDL_Event& event);

// The window operations the application asks for (MainWindow.h), on the program's forms.
#include "linux/LinuxPlatformServices.h"

#include "app/DetachedWindowTitle.h"
#include "linux/DetachedWindows.h"
#include "linux/FormRegistry.h"
#include "linux/GameForm.h"
#include "Plinth/base/cslock.h"
#include "shell/TextSplitter.h"
#include "ui/GameContext.h"

#include <cstdio>

namespace {

std::vector<std::string> SplitArguments(const std::string& arguments)
{
    TextSplitter splitter;
    return splitter.Split(arguments, ',');
}

} // namespace

// Null when there is no main form yet, when its context is not a GameContext, or when that context
// has no hub, so callers must check.
GameCenter* LinuxPlatformServices::GetMainDataHub()
{
    GameForm* form = MainForm();
    auto* context = form ? dynamic_cast<GameContext*>(form->GetContext()) : nullptr;
    return context ? context->GetDataHub() : nullptr;
}

void LinuxPlatformServices::CloseMainWindow()
{
    if (GameForm* form = MainForm())
        form->PostClose();
}

void LinuxPlatformServices::MaximizeMainWindow()
{
    if (GameForm* form = MainForm())
        form->ShowMaximized();
}

void LinuxPlatformServices::MinimizeMainWindow()
{
    if (GameForm* form = MainForm())
        form->Minimize();
}

void LinuxPlatformServices::RestoreMainWindow()
{
    if (GameForm* form = MainForm())
        form->Restore();
}

bool LinuxPlatformServices::OpenDocument(const std::string& fileOrLink)
{
    GameForm* form = MainForm();
    return form && form->OpenDocument(fileOrLink);
}

// Does nothing without a main form and its context. The context takes edges rather than a size: x
// 10 with width 100 is passed as 10 and 110.
void LinuxPlatformServices::RequestScreenshot(int x, int y, int width, int height, const std::string& path)
{
    GameForm* form = MainForm();
    if (!form || !form->GetContext())
        return;
    // Another window's context may be current when the request comes, so the main form's is
    // selected first.
    form->MakeCurrent();
    form->GetContext()->RequestScreenshot(x, y, x + width, y + height, path);
}

// Finds an open window by the page kind its title stands for. For a kind other than 0 the first
// window of that kind matches, whatever its title. Kind 0 is shared by different pages, so there
// the title must match too, and also the page name unless pageName is null. Null when none
// matches.
GameForm* FindDetachedForm(const std::string& title, const std::string* pageName)
{
    const int kind = DetachedPageKindOfTitle(title);
    // Held until return, so the list cannot change under the walk.
    CS_AutoLock hold(FormsLock());
    for (WinForm* form : FormList()) {
        auto* gameForm = dynamic_cast<GameForm*>(form);
        if (!gameForm || gameForm->GetPageKind() != kind)
            continue;
        if (kind == 0 && (gameForm->GetTitle() != title || (pageName && gameForm->GetPageName() != *pageName)))
            continue;
        return gameForm;
    }
    return nullptr;
}

void LinuxPlatformServices::OpenDetachedWindow(int pageKind, const std::string& pageName, const std::string& pageArgs)
{
    GameForm* main = MainForm();
    // A new window takes its size from the main one, so without it nothing opens; an unknown kind
    // is ignored too.
    if (!main || pageKind < 0 || pageKind >= DetachedPageKindCount)
        return;
    const std::string title = DetachedWindowTitle(pageKind, pageName);
    // Two stocks the table does not know have the same caption: the window of one is not the other's.
    if (GameForm* form = FindDetachedForm(title, &pageName)) {
        // A reused window is pointed at the new page: kind 1 takes name and arguments, kinds 9 and
        // 10 the name alone. The other kinds are only raised and keep what they show.
        if (pageKind == 1) {
            form->SetPageName(pageName);
            form->SetPageArgs(SplitArguments(pageArgs));
        } else if (pageKind == 9 || pageKind == 10) {
            form->SetPageName(pageName);
        }
        form->BringToTop();
    } else {
        int width = 0;
        int height = 0;
        main->GetClientSize(width, height);
        // Kind 10 opens narrower at full height: a main window 1200 wide gives 900.
        if (pageKind == 10)
            width = width * 3 / 4;
        // The form registry owns the window from here; closing it queues it for deletion.
        auto* window = new GameForm(width, height, 1920, 1024, pageKind, pageName, SplitArguments(pageArgs));
        window->SetTitle(title);
        window->Show(true);
        std::printf("detached window: page kind %d opened\n", pageKind);
        std::fflush(stdout);
    }
    // Opening or raising a window may leave its context current; the caller gets the main form's
    // back on both paths.
    main->MakeCurrent();
}

void LinuxPlatformServices::CloseDetachedWindows()
{
    // The main form is looked up only after the closing, and its context made current for whatever
    // the caller does next.
    CloseForms();
    if (GameForm* form = MainForm())
        form->MakeCurrent();
}

void LinuxPlatformServices::CloseCurrentDetachedWindow()
{
    // Closed from the loop, as the window manager's close is: never inside the window's own frame.
    GameForm* form = CurrentForm();
    // With the main window current this does nothing, so the call cannot end the program.
    if (form && form != MainForm())
        form->PostClose();
}

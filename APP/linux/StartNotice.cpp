#include "linux/StartNotice.h"

#include "linux/ModuleLibrary.h"
#include "linux/NoticeModule.h"
#include "linux/StartNoticeWindow.h"
#include "shell/AppFolders.h"

#include <SDL.h>

#include <cstdio>

bool ShowStartNotice(const std::string& title, const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    const auto* module = static_cast<const NoticeModule*>(
        LoadModuleTable(GetExecutableFolder() + kNoticeModuleFile, "QuorvexNoticeModule", kNoticeModuleVersion, "notice"));
    if (module && module->start()) {
        std::printf("start notice shown\n");
        std::fflush(stdout);
        module->showError(title.c_str(), text.c_str());
        return true;
    }
    // SDL's own box needs no toolkit, only the window system; it fails where that has none of the
    // fonts it asks for.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    std::printf("the notice box cannot be shown: %s\n", SDL_GetError());
    // A window of the program's own draws with its own fonts, and needs nothing else.
    return ShowStartNoticeWindow(title, text);
}

#include "linux/ImageFileDialogImp.h"

#include "linux/ExternalProgram.h"
#include "shell/AppFolders.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr const char* kDefaultExtension = ".jpg";
// zenity answers 0 when a file was chosen and 1 when the user cancelled; anything else means it
// could not show its window.
constexpr int kZenityCancelled = 1;

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/" : GetUserFolder();
}

} // namespace

void ImageFileDialogImp::Show(const std::string& title)
{
    const std::string zenity = FindProgram("zenity");
    if (!zenity.empty()) {
        const ChildResult result = RunAndCapture(DialogArguments(zenity, title, HomeFolder()));
        if (result.started && result.exitCode == 0) {
            const std::string path = ChosenPath(result.output);
            if (!path.empty())
                OnFileChosen(path);
            return;
        }
        if (result.started && result.exitCode == kZenityCancelled)
            return;
    }
    const std::string path = DefaultPath(GetUserFolder());
    std::printf("save dialog: no file chooser available; saving to %s\n", path.c_str());
    OnFileChosen(path);
}

std::vector<std::string> ImageFileDialogImp::DialogArguments(const std::string& zenity, const std::string& title, const std::string& folder)
{
    return {
        zenity,
        "--file-selection",
        "--save",
        "--confirm-overwrite",
        "--title=" + title,
        "--filename=" + folder,
        "--file-filter=Image file types (*.png,*.jpg) | *.png *.jpg",
        "--file-filter=PNG (*.png) | *.png",
        "--file-filter=JPG (*.jpg) | *.jpg",
    };
}

std::string ImageFileDialogImp::ChosenPath(const std::string& dialogOutput)
{
    std::string path = dialogOutput;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    if (path.empty() || path.back() == '/')
        return {};
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        path += kDefaultExtension;
    else if (dot + 1 == name.size())
        path += kDefaultExtension + 1;
    return path;
}

std::string ImageFileDialogImp::DefaultPath(const std::string& folder)
{
    const time_t now = time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "image-%Y%m%d-%H%M%S", &local);
    return folder + name + kDefaultExtension;
}

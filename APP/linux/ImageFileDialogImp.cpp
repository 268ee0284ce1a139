/*
 * Asks for the name to save a picture under and passes the completed path to OnFileChosen. The
 * chooser is a replaceable function, by default the GTK module's.
 */
#include "linux/ImageFileDialogImp.h"

#include "linux/FileChooserModuleLoader.h"
#include "shell/AppFolders.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kDefaultExtension = ".jpg";

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // The home folder gets a closing slash; without HOME the user folder stands in.
    return home && *home ? std::string(home) + "/" : GetUserFolder();
}

} // namespace

ImageFileDialogImp::ImageFileDialogImp()
    : m_chooser(&ImageFileDialogImp::ChooseWithGtk)
{
}

ImageFileDialogImp::ImageFileDialogImp(Chooser chooser)
    : m_chooser(std::move(chooser))
{
}

bool ImageFileDialogImp::Show(const std::string& title)
{
    std::string chosen;
    switch (m_chooser(title, HomeFolder(), chosen)) {
    case Answer::Chosen:
        // A choice that names no file is dropped, yet still answers true because the dialog was
        // shown.
        if (const std::string path = ChosenPath(chosen); !path.empty())
            OnFileChosen(path);
        return true;
    case Answer::Cancelled:
        return true;
    case Answer::Unavailable:
        break;
    }
    std::printf("save dialog: no file chooser can be shown; nothing is saved\n");
    return false;
}

ImageFileDialogImp::Answer ImageFileDialogImp::ChooseWithGtk(const std::string& title, const std::string& folder,
    std::string& path)
{
    const FileChooserModule* module = GetFileChooserModule();
    if (!module || !module->start())
        return Answer::Unavailable;
    // The lambda captures nothing and reaches the caller's string through the owner pointer,
    // copying the name during the call.
    const auto chosen = [](void* owner, const char* name) { *static_cast<std::string*>(owner) = name; };
    return module->chooseSave(title.c_str(), folder.c_str(), &path, chosen) ? Answer::Chosen : Answer::Cancelled;
}

std::string ImageFileDialogImp::ChosenPath(const std::string& chosen)
{
    std::string path = chosen;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    // A path ending in a slash names a folder, so there is no file to write.
    if (path.empty() || path.back() == '/')
        return {};
    const size_t slash = path.rfind('/');
    // Only the last component is searched, so the dot in "/my.pics/cat" does not pass for an
    // extension.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // "cat" becomes "cat.jpg" and ".cat" becomes ".cat.jpg", as a leading dot marks a hidden file.
    // "cat." gains only "jpg", while "cat.png" stays as it is.
    if (dot == std::string::npos || dot == 0)
        path += kDefaultExtension;
    else if (dot + 1 == name.size())
        path += kDefaultExtension + 1;
    return path;
}

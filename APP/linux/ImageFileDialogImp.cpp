#include "linux/ImageFileDialogImp.h"

#include "linux/GtkRuntime.h"
#include "shell/AppFolders.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kDefaultExtension = ".jpg";

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/" : GetUserFolder();
}

void AddFilter(GtkFileChooser* chooser, const char* name, std::initializer_list<const char*> patterns)
{
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name);
    for (const char* pattern : patterns)
        gtk_file_filter_add_pattern(filter, pattern);
    gtk_file_chooser_add_filter(chooser, filter); // the chooser takes the floating reference
}

// Lets GTK finish closing its windows before the program's own loop runs again.
void DrainGtkEvents()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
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
    if (!InitGtk())
        return Answer::Unavailable;
    GtkFileChooserNative* native = gtk_file_chooser_native_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
        nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    AddFilter(chooser, "Image file types (*.png,*.jpg)", { "*.png", "*.jpg" });
    AddFilter(chooser, "PNG (*.png)", { "*.png" });
    AddFilter(chooser, "JPG (*.jpg)", { "*.jpg" });
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);

    Answer answer = Answer::Cancelled;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(native)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            path = name;
            g_free(name);
            answer = Answer::Chosen;
        }
    }
    g_object_unref(native);
    DrainGtkEvents();
    return answer;
}

std::string ImageFileDialogImp::ChosenPath(const std::string& chosen)
{
    std::string path = chosen;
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

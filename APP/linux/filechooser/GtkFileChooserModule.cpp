// The file chooser module: the desktop's own save dialog through GTK's native file chooser (which
// goes through the desktop portal where the session has one, GtkRuntime.h), built as a shared
// module of its own that the program loads the first time a save dialog opens
// (linux/FileChooserModule.h).
#include "linux/FileChooserModule.h"

#include <gtk/gtk.h>

#include <initializer_list>

namespace {

int Start()
{
    // Tried again until it works: a display may come later than the first try.
    static bool ready = false;
    if (!ready)
        ready = gtk_init_check(nullptr, nullptr);
    return ready ? 1 : 0;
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
void DrainEvents()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

int ChooseSave(const char* title, const char* folder, void* owner, void (*chosen)(void* owner, const char* path))
{
    if (!Start())
        return 0;
    GtkFileChooserNative* native = gtk_file_chooser_native_new(title, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
        nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_current_folder(chooser, folder);
    AddFilter(chooser, "Image file types (*.png,*.jpg)", { "*.png", "*.jpg" });
    AddFilter(chooser, "PNG (*.png)", { "*.png" });
    AddFilter(chooser, "JPG (*.jpg)", { "*.jpg" });
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);

    int answered = 0;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(native)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            chosen(owner, name);
            g_free(name);
            answered = 1;
        }
    }
    g_object_unref(native);
    DrainEvents();
    return answered;
}

const FileChooserModule kModule { kFileChooserModuleVersion, Start, ChooseSave };

} // namespace

extern "C" __attribute__((visibility("default"))) const FileChooserModule* QuorvexFileChooserModule(void)
{
    return &kModule;
}

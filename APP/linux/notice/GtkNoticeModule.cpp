// The notice module: an error message in GTK's message dialog, built as a shared module of its own
// that the program loads only when it must tell something before its own screens can be drawn
// (linux/NoticeModule.h).
#include "linux/NoticeModule.h"

#include <gtk/gtk.h>

namespace {

int Start()
{
    static bool ready = false;
    if (!ready)
        ready = gtk_init_check(nullptr, nullptr);
    return ready ? 1 : 0;
}

void ShowError(const char* title, const char* text)
{
    if (!Start())
        return;
    GtkWidget* dialog
        = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s", text ? text : "");
    gtk_window_set_title(GTK_WINDOW(dialog), title ? title : "");
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_dialog_add_button(GTK_DIALOG(dialog), "確定 OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    // Lets GTK finish closing the window before the program goes on.
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

const NoticeModule kModule { kNoticeModuleVersion, Start, ShowError };

} // namespace

extern "C" __attribute__((visibility("default"))) const NoticeModule* QuorvexNoticeModule(void)
{
    return &kModule;
}

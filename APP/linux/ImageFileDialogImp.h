#pragma once
// The picture save dialog: the desktop's own file chooser through GTK (GtkFileChooserNative, which
// goes through the desktop portal where there is one, GtkRuntime.h), in the file chooser module
// loaded the first time the dialog opens (FileChooserModule.h). A chosen name without an
// extension gets ".jpg". Where no dialog can be shown (no display for GTK), nothing is chosen and
// Show says so.
#include "shell/ImageFileDialog.h"

#include <functional>
#include <string>

class ImageFileDialogImp : public ImageFileDialog {
public:
    enum class Answer { Chosen, Cancelled, Unavailable };
    // Shows a save dialog with the title, starting in the folder, and blocks until it closes; the
    // chosen file's path goes to path.
    using Chooser = std::function<Answer(const std::string& title, const std::string& folder, std::string& path)>;

    // With GTK's native chooser.
    ImageFileDialogImp();
    explicit ImageFileDialogImp(Chooser chooser);

    bool Show(const std::string& title) override;

    // The chosen path with the default extension applied; empty when it names no file.
    static std::string ChosenPath(const std::string& chosen);
    // The desktop's save dialog through GTK (the module), with the picture filters and overwrite
    // confirmation.
    static Answer ChooseWithGtk(const std::string& title, const std::string& folder, std::string& path);

private:
    Chooser m_chooser;
};

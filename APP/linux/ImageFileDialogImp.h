#pragma once
// The picture save dialog: zenity's file chooser when it is installed, otherwise a default name in
// the user folder. A chosen name without an extension gets ".jpg".
#include "shell/ImageFileDialog.h"

#include <string>
#include <vector>

class ImageFileDialogImp : public ImageFileDialog {
public:
    void Show(const std::string& title) override;

    // The zenity command line for a title and a starting folder.
    static std::vector<std::string> DialogArguments(const std::string& zenity, const std::string& title, const std::string& folder);
    // The chosen path with the default extension applied; empty when nothing was chosen.
    static std::string ChosenPath(const std::string& dialogOutput);
    // The name used when there is no dialog: "image-YYYYMMDD-HHMMSS.jpg" in the folder.
    static std::string DefaultPath(const std::string& folder);
};

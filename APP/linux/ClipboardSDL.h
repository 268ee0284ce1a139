#pragma once
// The system clipboard: text through SDL (the window layer initialises SDL's video first), pictures
// through GTK in the clipboard module (ClipboardModule.h), loaded at the first picture.

#include "Plinth/display/Clipboard.h"

#include <memory>
#include <string>

class ClipboardSDL : public Clipboard {
public:
    bool GetText(std::string& out) override;
    bool SetText(const std::string& text) override;
    // Writes the clipboard's picture as "textclipboard_tmp.bmp" in the temporary folder and gives
    // its path; false, writing nothing, when the clipboard holds no picture.
    bool GetImage(std::string& path) override;
    // Reads the picture file and offers it to the desktop as the clipboard's picture; false when
    // the file cannot be read or no display takes it.
    bool SetImage(const std::string& path) override;
};

// Makes the clipboard of this platform, which becomes the current one.
std::unique_ptr<Clipboard> CreateClipboard();

// Where GetImage writes the picture.
std::string ClipboardPicturePath();

#pragma once
// The system clipboard through SDL (the window layer initialises SDL's video first).

#include "Plinth/display/Clipboard.h"

#include <memory>

class ClipboardSDL : public Clipboard {
public:
    bool GetText(std::string& out) override;
    bool SetText(const std::string& text) override;
};

// Makes the clipboard of this platform, which becomes the current one.
std::unique_ptr<Clipboard> CreateClipboard();

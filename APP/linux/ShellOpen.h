#pragma once
// Opening a document or a link with the desktop's default program (xdg-open). Only web links
// (http and https) and files inside the user folder are opened; anything else is refused with a
// message on standard output, because a link from a server or a page must never make the desktop
// run a program or open a local file of its choosing.
#include <functional>
#include <string>

struct OpenTarget {
    bool allowed { false };
    // The one argument handed to xdg-open: the link, or the file's absolute resolved path.
    std::string argument;
    // Why a target was refused.
    std::string reason;
};

// Decides what may be opened. A relative file name is taken inside the user folder; links and
// symbolic links are resolved before the check.
OpenTarget ResolveOpenTarget(const std::string& target, const std::string& userFolder);

// Opens the target with xdg-open (never through a shell); false when it was refused or xdg-open
// could not be started. When xdg-open starts but then finds nothing that opens the target (no
// browser, no program for the file), failed (when given) is called from another thread.
bool OpenDocumentOrLink(const std::string& target, const std::string& userFolder, std::function<void()> failed = {});

/*
 * Tracks the latest Clipboard in a plain global, cleared only by that object's own destructor.
 */
#include "Plinth/display/Clipboard.h"

namespace {

Clipboard* g_clipboard = nullptr;

} // namespace

Clipboard::Clipboard()
{
    g_clipboard = this;
}

Clipboard::~Clipboard()
{
    if (g_clipboard == this)
        g_clipboard = nullptr;
}

Clipboard* GetClipboard()
{
    return g_clipboard;
}

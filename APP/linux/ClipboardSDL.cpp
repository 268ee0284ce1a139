#include "linux/ClipboardSDL.h"

#include "linux/ClipboardModule.h"
#include "linux/MessageLoop.h"
#include "linux/ModuleLibrary.h"
#include "shell/AppFolders.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/display/ImageFiles.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace {

struct Picture {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> bottomFirst;
};

// The module loaded once, on the first picture; null without it.
const ClipboardModule* LoadedModule(bool load)
{
    static bool tried = false;
    static const ClipboardModule* module = nullptr;
    if (load && !tried) {
        tried = true;
        module = static_cast<const ClipboardModule*>(LoadModuleTable(GetExecutableFolder() + kClipboardModuleFile,
            "QuorvexClipboardModule", kClipboardModuleVersion, "clipboard pictures"));
    }
    return module;
}

// The module with GTK started on the display; null without either.
const ClipboardModule* StartedModule()
{
    const ClipboardModule* module = LoadedModule(true);
    return module && module->start() ? module : nullptr;
}

// Whether the clipboard holds a picture put there by this program, which GTK serves: SDL would
// wait for an answer that comes only from GTK's events, and then take the clipboard itself.
bool PictureHeld()
{
    const ClipboardModule* module = LoadedModule(false);
    return module && module->holdsClipboard();
}

bool PumpClipboard()
{
    const ClipboardModule* module = LoadedModule(false);
    return module && module->pump() != 0;
}

void OnPicture(void* owner, const unsigned char* rgba, int width, int height)
{
    auto& picture = *static_cast<Picture*>(owner);
    if (!ImageSizeAcceptable(width, height, 4))
        return;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    picture.bottomFirst.resize(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.bottomFirst.data() + row * static_cast<std::size_t>(height - 1 - y),
            rgba + row * static_cast<std::size_t>(y), row);
    picture.width = width;
    picture.height = height;
}

// The program's windows answer the clipboard's requests while GTK waits for them.
void RunOwnEvents()
{
    SDL_PumpEvents();
}

} // namespace

std::string ClipboardPicturePath()
{
    return GetTempFolder() + "textclipboard_tmp.bmp";
}

bool ClipboardSDL::GetText(std::string& out)
{
    if (PictureHeld())
        return false;
    if (!SDL_HasClipboardText())
        return false;
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    out = text;
    SDL_free(text);
    return true;
}

bool ClipboardSDL::SetText(const std::string& text)
{
    if (const ClipboardModule* module = LoadedModule(false))
        module->release();
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool ClipboardSDL::GetImage(std::string& path)
{
    const ClipboardModule* module = StartedModule();
    if (!module)
        return false;
    // What the program's windows did to the clipboard reaches the window system before GTK asks.
    RunOwnEvents();
    Picture picture;
    if (!module->getImage(&picture, OnPicture, RunOwnEvents) || picture.bottomFirst.empty())
        return false;
    std::vector<std::uint8_t> encoded;
    const std::string file = ClipboardPicturePath();
    if (!EncodeBmp(picture.width, picture.height, 4, picture.bottomFirst.data(), encoded)
        || !ReplaceFileContents(file, encoded))
        return false;
    path = file;
    return true;
}

bool ClipboardSDL::SetImage(const std::string& path)
{
    Bitmap bitmap;
    if (!bitmap.LoadFromFile(path, Bitmap::LoadKeepPixels) || !bitmap.HasPixels())
        return false;
    const ClipboardModule* module = StartedModule();
    if (!module)
        return false;
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    const int channels = bitmap.GetFormat() == Bitmap::FormatRGBA ? 4 : 3;
    const std::vector<std::uint8_t>& pixels = bitmap.GetPixels();
    // RGBA rows, top row first.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width * channels;
        std::uint8_t* to = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, from += channels, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = channels == 4 ? from[3] : 0xFF;
        }
    }
    if (!module->setImage(rgba.data(), width, height))
        return false;
    // Other programs ask for the picture through GTK's events for as long as it is held.
    AddMessageLoopPump(PumpClipboard);
    return true;
}

std::unique_ptr<Clipboard> CreateClipboard()
{
    return std::make_unique<ClipboardSDL>();
}

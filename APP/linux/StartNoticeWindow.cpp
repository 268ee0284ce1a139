/*
 * Turns the text into coverage bitmaps, one per line, and shows them in an SDL window until it is
 * dismissed. The lines are drawn once, before the window exists, because their sizes decide the
 * window's size. The event loop then paints the same bitmaps again on each pass, blending them
 * from the background towards a light grey. The video subsystem is started here and is shut down
 * again on each way out after it has started.
 */
#include "linux/StartNoticeWindow.h"

#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "shell/TextSplitter.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFontSize = 14;
constexpr int kMargin = 24;
constexpr int kLineGap = 6;
constexpr int kShortestWidth = 360;
constexpr int kWidestWidth = 1200;
constexpr std::uint8_t kBackground = 0x30;

// One line of the text as the rasteriser drew it: its coverage, top row first.
struct DrawnLine {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> coverage;
};

std::vector<DrawnLine> DrawLines(const std::string& text)
{
    FreeTypeFontRasterizer font;
    std::vector<DrawnLine> drawn;
    // The canvas is as wide as the widest line allowed, and its rows are kWidestWidth pixels of
    // four bytes; the row arithmetic below depends on that.
    if (!font.SetCanvasSize(kWidestWidth, 64) || !font.SetFont("", kFontSize, 0))
        return drawn;
    const TextSplitter lines(text, '\n');
    for (const std::string& line : lines.Pieces()) {
        DrawnLine out;
        int width = 0, height = 0;
        font.SetColors(line, 0, 0xFFFFFF, 0);
        if (line.empty() || !font.PrepareText(line, width, height) || !font.RenderText(0)) {
            // A blank line, or one that cannot be drawn, keeps its place with the font's height.
            // Its width stays 0, so Paint never reads its empty coverage.
            out.height = FreeTypeFontRasterizer::PixelHeightForSize(kFontSize);
            drawn.push_back(std::move(out));
            font.EndText();
            continue;
        }
        // The canvas holds its rows bottom row first, the text in its bottom rows.
        out.width = std::min(width, kWidestWidth);
        out.height = std::abs(height);
        out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
        const std::uint8_t* pixels = font.GetPixels();
        for (int y = 0; y < out.height && pixels; ++y) {
            // Turns the rows over: with a height of 20, y = 0 reads canvas row 19 and y = 19 reads
            // row 0.
            const std::uint8_t* row = pixels + static_cast<std::size_t>(out.height - 1 - y) * kWidestWidth * 4;
            // Only the fourth byte of each pixel, its alpha, is kept; Paint chooses the colours.
            // Text beyond kWidestWidth is cut off.
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<std::size_t>(y) * out.width + x] = row[x * 4 + 3];
        }
        font.EndText();
        drawn.push_back(std::move(out));
    }
    return drawn;
}

void Paint(SDL_Surface& surface, const std::vector<DrawnLine>& lines)
{
    // The fill comes before the lock, since SDL's own drawing calls are not meant to run on a
    // locked surface.
    SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, kBackground, kBackground, kBackground));
    if (SDL_LockSurface(&surface) != 0)
        return;
    int top = kMargin;
    for (const DrawnLine& line : lines) {
        // Both loops stop at the surface's edge, so a text taller or wider than the window is
        // clipped and nothing is written past the pixels.
        for (int y = 0; y < line.height && top + y < surface.h; ++y) {
            // Rows are stepped by pitch, which may be larger than the width times the pixel size.
            auto* row = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(top + y) * surface.pitch;
            for (int x = 0; x < line.width && kMargin + x < surface.w; ++x) {
                const int a = line.coverage[static_cast<std::size_t>(y) * line.width + x];
                // Coverage 0 gives the background, 48, and 255 gives 240; 128 gives 48 + 192 * 128
                // / 255 = 144.
                const auto level = static_cast<std::uint8_t>(kBackground + (0xF0 - kBackground) * a / 255);
                const Uint32 pixel = SDL_MapRGB(surface.format, level, level, level);
                std::copy_n(reinterpret_cast<const std::uint8_t*>(&pixel), surface.format->BytesPerPixel,
                    row + static_cast<std::size_t>(kMargin + x) * surface.format->BytesPerPixel);
            }
        }
        top += line.height + kLineGap;
    }
    SDL_UnlockSurface(&surface);
}

} // namespace

bool ShowStartNoticeWindow(const std::string& title, const std::string& text)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::printf("the notice window cannot be opened: %s\n", SDL_GetError());
        return false;
    }
    // Only a window system that shows it to someone: SDL's stand-ins without a display (the dummy
    // and offscreen drivers) would wait for an answer that never comes.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "x11" && driver != "wayland") {
        std::printf("the notice window cannot be opened: no display (%s)\n", driver.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const std::vector<DrawnLine> lines = DrawLines(text);
    int width = kShortestWidth, height = 2 * kMargin;
    for (const DrawnLine& line : lines) {
        width = std::max(width, line.width + 2 * kMargin);
        height += line.height + kLineGap;
    }
    width = std::min(width, kWidestWidth + 2 * kMargin);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!window) {
        std::printf("the notice window cannot be opened: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    bool open = true;
    while (open) {
        // Asked for on each pass, because SDL may replace a window's surface and the old pointer
        // is then no longer valid.
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            Paint(*surface, lines);
            SDL_UpdateWindowSurface(window);
        }
        SDL_Event event;
        // Without an event the wait ends after half a second and the window is painted again, so
        // contents lost on the screen come back.
        if (!SDL_WaitEventTimeout(&event, 500))
            continue;
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (event.type == SDL_KEYDOWN
            && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER || event.key.keysym.sym == SDLK_ESCAPE))
            open = false;
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

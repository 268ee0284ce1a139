/*
 * Copies what an X display shows in a window's area into an RGB picture, and saves such pictures
 * as PNG. GrabWindow finds where the window lies on the root window, reads the visible part from
 * there and lets CopyPixels place it in a black picture of the full window size. X errors are
 * counted during the grab instead of ending the process, and any counted error makes the grab
 * fail.
 */
#include "tests/support/WindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// Xlib's default handler ends the process on any error; a window that went away between the
// look-up and the grab must only fail the grab.
int g_errors = 0;
// The handler has no way to reach the caller's data, so it counts in a global; GrabWindow sets
// that to zero before it installs the handler.
int CountError(Display*, XErrorEvent*)
{
    ++g_errors;
    return 0;
}

// The byte of each colour in a pixel of 32 bits, for the usual TrueColor layouts; false otherwise.
bool ByteOffsets(const XImage& image, int& red, int& green, int& blue)
{
    if (image.bits_per_pixel != 32)
        return false;
    // Turns a colour mask into a byte position in memory. A red mask of 0xFF0000 matches byte 2,
    // which is offset 2 when the image is LSBFirst and offset 1 otherwise. A mask that is not
    // exactly one whole byte gives -1, and the caller takes the slower path.
    auto offset = [&image](unsigned long mask) {
        for (int byte = 0; byte < 4; ++byte) {
            if (mask == 0xFFul << (8 * byte))
                return image.byte_order == LSBFirst ? byte : 3 - byte;
        }
        return -1;
    };
    red = offset(image.red_mask);
    green = offset(image.green_mask);
    blue = offset(image.blue_mask);
    return red >= 0 && green >= 0 && blue >= 0;
}

// Writes the image into the picture with its upper left corner at (left, top). The pixels must
// already be allocated for the full size, as nothing here checks bounds.
void CopyPixels(XImage& image, int left, int top, SavedPicture& picture)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    const bool direct = ByteOffsets(image, red, green, blue);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* out = picture.pixels.data() + static_cast<std::size_t>(top + y) * picture.info.rowBytes
            + static_cast<std::size_t>(left) * 3;
        // Source rows are bytes_per_line apart, which may include padding, so each row start is
        // computed anew.
        const auto* in = reinterpret_cast<const std::uint8_t*>(image.data) + static_cast<std::size_t>(y) * image.bytes_per_line;
        for (int x = 0; x < image.width; ++x, out += 3) {
            if (direct) {
                out[0] = in[x * 4 + red];
                out[1] = in[x * 4 + green];
                out[2] = in[x * 4 + blue];
                continue;
            }
            const unsigned long pixel = XGetPixel(&image, x, y);
            auto channel = [pixel](unsigned long mask) {
                // A zero mask, as visuals without colour masks have, would make the shift loop
                // below endless and the division divide by zero.
                if (mask == 0)
                    return std::uint8_t { 0 };
                unsigned long value = pixel & mask;
                while ((mask & 1) == 0) {
                    mask >>= 1;
                    value >>= 1;
                }
                // Stretches the channel to 0..255 whatever its width: with a 5-bit mask, now
                // shifted down to 31, the value 16 becomes 16 * 255 / 31 = 131 and 31 becomes 255.
                return static_cast<std::uint8_t>(value * 255 / mask);
            };
            out[0] = channel(image.red_mask);
            out[1] = channel(image.green_mask);
            out[2] = channel(image.blue_mask);
        }
    }
}

} // namespace

bool GrabWindow(const std::string& displayName, const std::string& windowId, SavedPicture& picture)
{
    picture.info = ImageInfo {};
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(displayName.c_str()));
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display.get());
    Window window = root;
    if (windowId != "root") {
        char* end = nullptr;
        // Base 0 accepts both decimal and 0x numbers. Trailing characters, an empty text and the
        // number 0 are refused below.
        window = static_cast<Window>(std::strtoul(windowId.c_str(), &end, 0));
        if (windowId.empty() || *end != '\0' || window == 0)
            return false;
    }

    g_errors = 0;
    // The handler is process-wide, so the previous one is put back on the single path that
    // follows, before any return.
    XErrorHandler previous = XSetErrorHandler(CountError);
    XWindowAttributes attributes {};
    XWindowAttributes screen {};
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translating the window's own (0, 0) gives its place on the root in x and y, negative when it
    // hangs over the left or top edge. An unmapped window is refused, since the screen shows none
    // of it.
    const bool found = XGetWindowAttributes(display.get(), window, &attributes) != 0
        && XGetWindowAttributes(display.get(), root, &screen) != 0
        && XTranslateCoordinates(display.get(), window, root, 0, 0, &x, &y, &child) != 0
        && attributes.map_state == IsViewable && attributes.width > 0 && attributes.height > 0;
    std::unique_ptr<XImage, ImageDestroyer> image;
    // Only the part on the screen can be read.
    const int left = std::max(0, -x);
    const int top = std::max(0, -y);
    const int right = std::min(attributes.width, screen.width - x);
    const int bottom = std::min(attributes.height, screen.height - y);
    // Read from the screen, not the window: what stands over it (the web view's own window over a
    // page, a detached window) shows as the user sees it. Without a compositor a window's own
    // pixels under another window are undefined anyway.
    if (found && right > left && bottom > top)
        image.reset(XGetImage(display.get(), root, x + left, y + top, right - left, bottom - top, AllPlanes, ZPixmap));
    // Waits until the server has handled all requests, so that late errors still reach CountError
    // and not the restored handler.
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    if (!found || !image || g_errors != 0) {
        picture.pixels.clear();
        return false;
    }

    picture.info.width = attributes.width;
    picture.info.height = attributes.height;
    picture.info.channels = 3;
    picture.info.rowBytes = attributes.width * 3;
    // Zero bytes are black, which is what the parts outside the screen keep.
    picture.pixels.assign(static_cast<std::size_t>(picture.info.rowBytes) * attributes.height, 0);
    CopyPixels(*image, left, top, picture);
    return true;
}

bool WritePicture(const SavedPicture& picture, const std::string& path)
{
    if (picture.info.channels != 3 || picture.pixels.empty())
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any call below ends in
    // this branch. The file closes itself through its unique_ptr on either path.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, picture.info.width, picture.info.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.info.height; ++y)
        png_write_row(png, const_cast<png_bytep>(picture.pixels.data() + static_cast<std::size_t>(y) * picture.info.rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

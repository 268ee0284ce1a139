// The clipboard picture module: pictures on the desktop's clipboard through GTK, which offers
// them in the image formats other programs ask for and reads whichever one the owner has, built as
// a shared module of its own that the program loads at the first picture (linux/ClipboardModule.h).
#include "linux/ClipboardModule.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

namespace {

// How long a clipboard owner may take to answer: GTK gives up on a silent one only after half a
// minute, and the program's window waits meanwhile.
constexpr gint64 kAnswerMicroseconds = 3 * G_USEC_PER_SEC;
// While the picture is held, how often the pump asks the display whether it still is.
constexpr gint64 kOwnerCheckMicroseconds = G_USEC_PER_SEC / 2;

// A picture was put on the clipboard here and was not seen taken since.
bool g_holding = false;
gint64 g_ownerChecked = 0;

int Start()
{
    // Tried again until it works: a display may come later than the first try.
    static bool ready = false;
    if (!ready)
        ready = gtk_init_check(nullptr, nullptr);
    return ready ? 1 : 0;
}

GtkClipboard* Clipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// One request for the picture. A request given up on is freed by GTK's late answer instead.
struct ImageRequest {
    bool answered { false };
    bool abandoned { false };
    GdkPixbuf* picture { nullptr };
};

void OnImage(GtkClipboard*, GdkPixbuf* picture, gpointer data)
{
    auto* request = static_cast<ImageRequest*>(data);
    if (request->abandoned) {
        delete request;
        return;
    }
    request->answered = true;
    request->picture = picture ? GDK_PIXBUF(g_object_ref(picture)) : nullptr;
}

int GetImage(void* owner, void (*got)(void* owner, const unsigned char* rgba, int width, int height), void (*wait)(void))
{
    if (!Start())
        return 0;
    auto* request = new ImageRequest;
    gtk_clipboard_request_image(Clipboard(), OnImage, request);
    const gint64 until = g_get_monotonic_time() + kAnswerMicroseconds;
    while (!request->answered) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (request->answered)
            break;
        if (g_get_monotonic_time() >= until) {
            request->abandoned = true;
            return 0;
        }
        if (wait)
            wait();
        g_usleep(1000);
    }
    GdkPixbuf* picture = request->picture;
    delete request;
    if (!picture)
        return 0;
    // Whatever the owner sent (with or without alpha), as RGBA rows without padding.
    GdkPixbuf* rgba = gdk_pixbuf_get_has_alpha(picture) ? GDK_PIXBUF(g_object_ref(picture))
                                                         : gdk_pixbuf_add_alpha(picture, FALSE, 0, 0, 0);
    g_object_unref(picture);
    int answered = 0;
    if (rgba && gdk_pixbuf_get_colorspace(rgba) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(rgba) == 8
        && gdk_pixbuf_get_n_channels(rgba) == 4) {
        const int width = gdk_pixbuf_get_width(rgba);
        const int height = gdk_pixbuf_get_height(rgba);
        const int stride = gdk_pixbuf_get_rowstride(rgba);
        const guchar* pixels = gdk_pixbuf_read_pixels(rgba);
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        std::vector<unsigned char> packed(row * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            std::copy(pixels + static_cast<std::size_t>(y) * stride, pixels + static_cast<std::size_t>(y) * stride + row,
                packed.begin() + static_cast<std::ptrdiff_t>(row * y));
        got(owner, packed.data(), width, height);
        answered = 1;
    }
    if (rgba)
        g_object_unref(rgba);
    return answered;
}

// Whether a window of this process's GTK owns the clipboard; GDK also knows other programs'
// windows it has talked to (as foreign ones), which do not count.
bool OwnWindowOwns()
{
    GdkWindow* owner = gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD);
    return owner && gdk_window_get_window_type(owner) != GDK_WINDOW_FOREIGN;
}

int SetImage(const unsigned char* rgba, int width, int height)
{
    if (!Start() || !rgba || width <= 0 || height <= 0)
        return 0;
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    if (!picture)
        return 0;
    const int stride = gdk_pixbuf_get_rowstride(picture);
    guchar* pixels = gdk_pixbuf_get_pixels(picture);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(rgba + row * y, rgba + row * (y + 1), pixels + static_cast<std::size_t>(y) * stride);
    // GTK keeps its own reference for as long as it holds the clipboard.
    gtk_clipboard_set_image(Clipboard(), picture);
    g_object_unref(picture);
    g_holding = OwnWindowOwns();
    g_ownerChecked = g_get_monotonic_time();
    return g_holding ? 1 : 0;
}

int HoldsClipboard()
{
    // Asks the display itself: another program may have taken the clipboard since.
    if (g_holding) {
        g_holding = OwnWindowOwns();
        g_ownerChecked = g_get_monotonic_time();
    }
    return g_holding ? 1 : 0;
}

void Release()
{
    if (HoldsClipboard()) {
        gtk_clipboard_clear(Clipboard());
        // Let go now, before the program's own text takes the clipboard: a late release would
        // take the text away again.
        gdk_display_sync(gdk_display_get_default());
    }
    g_holding = false;
}

int Pump()
{
    if (!g_holding)
        return 0;
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (g_get_monotonic_time() - g_ownerChecked >= kOwnerCheckMicroseconds)
        HoldsClipboard();
    return g_holding ? 1 : 0;
}

const ClipboardModule kModule { kClipboardModuleVersion, Start, GetImage, SetImage, HoldsClipboard, Release, Pump };

} // namespace

extern "C" __attribute__((visibility("default"))) const ClipboardModule* QuorvexClipboardModule(void)
{
    return &kModule;
}

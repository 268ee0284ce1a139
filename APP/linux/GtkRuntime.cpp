/*
 * Decides from the session bus whether GTK should use the desktop portal, and records the answer
 * in the environment. Each doubt (no bus, failed connection, failed call) leaves the variable
 * unset.
 */
#include "linux/GtkRuntime.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr int kBusTimeoutMs = 1000;

// Whether a session bus is there to ask, without letting GLib launch one of its own.
bool HasSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    // Without an address, the conventional socket is looked for, such as /run/user/1000/bus.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0;
}

// The boolean answer of a bus method, or the list answer searched for the portal's name.
bool BusSays(GDBusConnection* bus, const char* method, GVariant* arguments)
{
    GError* error = nullptr;
    // The call takes over the floating arguments. The flag keeps it from starting a service, and
    // the timeout bounds each question to a second.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", method, arguments, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kBusTimeoutMs, nullptr,
        &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    bool found = false;
    // Replies are tuples, so the answer proper is the first child, held by a reference of its own.
    GVariant* value = g_variant_get_child_value(reply, 0);
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) {
        found = g_variant_get_boolean(value);
    } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        const gchar** names = g_variant_get_strv(value, &count);
        for (gsize i = 0; i < count && !found; ++i)
            found = g_strcmp0(names[i], kPortalName) == 0;
        // Only the array is freed; its strings belong to value, which must therefore outlive the
        // loop.
        g_free(names);
    }
    g_variant_unref(value);
    g_variant_unref(reply);
    return found;
}

} // namespace

void PreferDesktopPortal()
{
    if (std::getenv("GTK_USE_PORTAL") || !HasSessionBus())
        return;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return;
    }
    // A portal that is not running yet has no owner but can still be listed as activatable, hence
    // the second question.
    const bool present = BusSays(bus, "NameHasOwner", g_variant_new("(s)", kPortalName))
        || BusSays(bus, "ListActivatableNames", nullptr);
    g_object_unref(bus);
    if (present)
        setenv("GTK_USE_PORTAL", "1", 0);
}

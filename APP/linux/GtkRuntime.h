#pragma once
// GTK in this program: the browser window and the save dialog use it beside SDL, each from a module
// of its own loaded when first needed. Main thread only.
//
// GTK's native file chooser goes through the desktop portal (org.freedesktop.portal.Desktop) only
// when GTK_USE_PORTAL says so outside a sandbox, and it waits for ever when that portal is absent,
// so the choice is made once at start-up, before any other thread runs, from whether the session
// bus has the portal.

// Sets GTK_USE_PORTAL=1 when the session bus has the desktop portal and the user has not set the
// variable. Call before other threads start (it changes the environment).
void PreferDesktopPortal();

#pragma once
// The order-entry host: plain operations through which a program that embeds the client shows the
// order-entry screen in a window of its own. The host owns a display, a screen manager and a picture
// cache for that window, opens one TransactionUI in it, and is driven frame by frame and fed input
// by the embedding program. One host per process; main thread only.
//
// The application's start-up must have run: the screen takes its data from the main window's data
// hub, the stock table and the stream pools. The main window's frames tick the hub and the streams;
// without a main window the host ticks the streams itself.
//
// The embedding program's order of calls: OrderHostCreate once with its rendering context current
// on the window; OrderHostStart; each frame OrderHostFrame and then its own buffer swap (frames may
// be skipped while OrderHostIsIdle); the input operations as events arrive and OrderHostResize for
// a new window size; OrderHostReleaseSurface / OrderHostRestoreSurface around a lost surface and
// OrderHostStop / OrderHostStart to freeze and resume the screen's time; at the end
// OrderHostResetStreams or OrderHostDisconnectStreams, then OrderHostDestroy.
//
// Every operation first makes the host current (its display, manager, picture cache and scale
// factors); an operation on a part of the host that does not exist does nothing.
#include <cstdint>

class DisplaySurface;
class TransactionUI;

// Builds the host on the window and opens the screen for the stock, side (0 buy, 1 sell) and price
// (above 0 a price, 0 the market, below 0 none). False, with nothing built, for a side other than 0
// or 1, a size of 0 or less or no window; otherwise whether the screen's layout loaded (without it
// the host holds no screen, and its display and manager wait for OrderHostDestroy).
bool OrderHostCreate(int width, int height, int, int, DisplaySurface* window, const char* symbol, int side, float price);
// Clears the window to black, then deletes the screen, the manager, the picture cache and the
// display.
void OrderHostDestroy();

// One frame: streams ticked (see above), the screen updated (with no time while stopped), the
// window cleared and drawn whole. The buffer swap is the embedding program's. Skipped while the
// surface is released.
void OrderHostFrame();
void OrderHostResize(int width, int height);
void OrderHostReleaseSurface();
void OrderHostRestoreSurface();
// The frame's clear colour in the display's packed form (opaque black at the start).
void OrderHostSetClearColor(uint32_t colour);
// The host keeps no insets: both outputs, when given, get 0.
void OrderHostGetInsets(int* first, int* second);

void OrderHostStop();
void OrderHostStart();
bool OrderHostIsStopped();
// True five seconds after the last pointer input or handled message, unless a message waits for
// the next frame; and while stopped.
bool OrderHostIsIdle();

// A UI message delivered at once; Escape (1) with a focused control only takes the focus away.
// True when handled.
bool OrderHostSendMessage(int id, intptr_t a, intptr_t b);
// Window pixels of the host's window; buttons 0 (left) and 1 (right).
void OrderHostMouseDown(int button, int x, int y);
void OrderHostMouseMove(int button, int x, int y);
void OrderHostMouseUp(int button, int x, int y);
void OrderHostDoubleClick(int button, int x, int y);
void OrderHostRightButtonDown(int button, int x, int y);
bool OrderHostMouseWheel(int x, int y, float delta);
void OrderHostPostPointerPosition();
// Windows virtual-key codes.
void OrderHostKeyDown(int key);
void OrderHostKeyUp(int key);
void OrderHostTextInput(const char* utf8);

// The screen lets go of its stream keys and takes them again on its next frame. Both leave the
// pools, which the main window's screens share, connected and holding the main window's keys.
void OrderHostResetStreams();
void OrderHostDisconnectStreams();

// The host's screen; null without a host.
TransactionUI* OrderHostScreen();
// The screen check's record of the next frame (ui/ScreenCheckRecorder.h) is written to the path, as
// the program's own windows write theirs for the tests.
void OrderHostRequestScreenCheck(const char* path);

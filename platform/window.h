// The game's main window: one play field filling the screen, showing a
// Surface, and delivering keyboard, mouse and focus events to the game.
// Without InitApplication (the tests' headless form) every call is harmless
// and no event ever arrives.
#pragma once

#include <initializer_list>
#include <string>

namespace platform {

class Surface;

// Modifier bits of key and mouse events.
constexpr int ShiftBit = 1;
constexpr int CtrlBit = 2;
constexpr int AltBit = 4;
// Mouse buttons.
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;

// What the window tells the game. Handlers run inside DeliverEvents or
// WaitEvents, on the game's one thread.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The play field got its size (pixels).
    virtual void Resized(int /*width*/, int /*height*/) {}
    // keyCode is a Windows virtual-key code; a handler sets it to 0 when it
    // consumed the key. shift holds ShiftBit, CtrlBit, AltBit.
    virtual void KeyDown(int& /*keyCode*/, int /*shift*/) {}
    virtual void KeyUp(int& /*keyCode*/, int /*shift*/) {}
    // Pixel coordinates of the play field; button is one of the button bits
    // (for a move, the buttons held).
    virtual void MouseDown(int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
    virtual void MouseUp(int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
    virtual void MouseMove(int /*buttons*/, int /*shift*/, int /*x*/, int /*y*/) {}
    virtual void DblClick() {}
    virtual void GotFocus() {}
    // The user or the desktop asked to close the window (Alt+F4, the close
    // button, logout). The window stays open; the game decides.
    virtual void CloseRequested() {}
};

// Starts the window system. Returns false when no display can be opened; the
// program then runs headless. Qt keeps a reference to argc and removes its own
// options (-platform, -display, ...) from argv. Coordinates everywhere are
// device pixels: high-DPI scaling is switched off.
bool InitApplication(int& argc, char** argv);
bool HasApplication();

// Opens the play-field window full-screen with the given caption. The window
// shows `field` (which must outlive the window) and sends its events to
// `events`. Resized and GotFocus arrive through DeliverEvents once the
// window has its size and the keyboard focus. Opening a second window closes
// the first.
void OpenGameWindow(const std::u16string& caption, const Surface* field, WindowEvents* events);
// Safe inside one of the window's own handlers: from then on the window sends
// nothing, and it is destroyed once its handlers have returned.
void CloseGameWindow();
// Hides the window (to the notification area) or shows it again full-screen
// with the keyboard focus.
void SetGameWindowShown(bool shown);
// The program's icon (for the window and the task list), from pictures of
// several sizes.
void SetProgramIcon(std::initializer_list<const Surface*> sizes);
// From now on the window shows `field` (which must outlive the window),
// repainted at once.
void ShowOnGameWindow(const Surface* field);
// Repaints the play field from its surface at once: all of it, or the
// given rectangle.
void RefreshGameWindow();
void RefreshGameWindow(int x, int y, int width, int height);
// Hides or shows the program in the task list. On Linux desktops a hidden
// window has no task-bar entry and a shown one always has, and Qt has no clean
// way to change that for a shown window, so this does nothing: hiding the
// window with SetGameWindowShown is what removes the entry.
void SetShownInTaskbar(bool shown);
// Moves the mouse pointer to (x, y) in screen pixels.
void MoveCursor(int x, int y);

// The size of the screen the window is on (0 when headless).
int ScreenWidth();
int ScreenHeight();
// Copies the desktop's top-left width × height pixels into `into` at (0, 0),
// clipped to `into`'s size. Best effort: where the desktop can't be read the
// area becomes black. Until the first Resized handler has returned, the
// desktop is the one from just before the window covered it.
void GrabScreen(Surface& into, int width, int height);

// Runs the handlers of all pending window events; never waits. Handlers may
// call it again (a modal loop inside a handler).
void DeliverEvents();
// Hands the processor back until a window event arrives or timeoutMs have
// passed (a precise timer), then runs the handlers of what arrived. Headless,
// it sleeps for timeoutMs.
void WaitEvents(int timeoutMs);

}  // namespace platform

/*
 * Drives the game window by sending Qt events to its widget and comparing what a recorder logged,
 * as strings, with the expected list. StartQt has to succeed before a window is opened. The
 * fixture opens a window over a Surface, finds its widget by caption and waits for the size and
 * focus reports; Told then clears the log, runs the senders, delivers what is pending and returns
 * the new entries. Painting is checked by reading a pattern back, and waiting by posting a key
 * from a second thread.
 */
#include "platform/surface.h"
#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform;
using Log = std::vector<std::string>;

// The last letter lies outside Latin-1, so FindGameWindow only matches if the title keeps its
// UTF-16 text intact.
const std::u16string Caption = u"Play field \u0160";

// Sets Qt up on the first call; later calls return the same result, since a process can hold just
// one application object. The arguments are static because Qt keeps referring to argc and argv as
// long as the application lives.
bool StartQt() {
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    static const bool started = [] {
        // The play field is laid out in device pixels whatever the user asks.
        qputenv("QT_SCALE_FACTOR", "2");
        // The scale factor has to be in the environment before the application is created, as Qt
        // reads it while starting.
        const bool ok = InitApplication(argc, argv);
        qunsetenv("QT_SCALE_FACTOR");
        return ok;
    }();
    return started;
}

class Recorder : public WindowEvents {
public:
    Log log;
    std::function<void(int& keyCode)> onKeyDown;

    void Resized(int w, int h) override { Add("Resized", {w, h}); }
    // Logs the code before the hook runs, so the entry shows the key as it arrived even when the
    // hook changes keyCode for the caller.
    void KeyDown(int& keyCode, int shift) override {
        Add("KeyDown", {keyCode, shift});
        if (onKeyDown) onKeyDown(keyCode);
    }
    void KeyUp(int& keyCode, int shift) override { Add("KeyUp", {keyCode, shift}); }
    void MouseDown(int b, int shift, int x, int y) override { Add("MouseDown", {b, shift, x, y}); }
    void MouseUp(int b, int shift, int x, int y) override { Add("MouseUp", {b, shift, x, y}); }
    void MouseMove(int b, int shift, int x, int y) override { Add("MouseMove", {b, shift, x, y}); }
    void DblClick() override { Add("DblClick", {}); }
    void GotFocus() override { Add("GotFocus", {}); }
    void CloseRequested() override { Add("CloseRequested", {}); }

private:
    // Builds one entry from the name and its values, so KeyDown with {81, 0} becomes "KeyDown 81
    // 0".
    void Add(std::string what, std::initializer_list<int> values) {
        for (int v : values) what += " " + std::to_string(v);
        log.push_back(what);
    }
};

// Delivers until `done` holds or a second has passed.
template <typename Done>
bool DeliverUntil(Done done) {
    // The condition is tested before the clock, so one that already holds succeeds without
    // waiting. Waits of 10 ms keep the deadline check frequent when no events come.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        WaitEvents(10);
    }
    return true;
}

bool Contains(const Log& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// Searches Qt's top-level widgets for a visible one with the caption; returns null if there is
// none.
QWidget* FindGameWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QString::fromUtf16(Caption.data(), Caption.size())) return w;
    }
    return nullptr;
}

class GameWindowTest : public ::testing::Test {
protected:
    // Sizes the surface before the window gets a pointer to it, then waits until both the size and
    // the focus have been reported, so that tests don't mix these entries with their own.
    void SetUp() override {
        ASSERT_TRUE(StartQt());
        screen = std::to_string(ScreenWidth()) + " " + std::to_string(ScreenHeight());
        field.Resize(ScreenWidth(), ScreenHeight());
        OpenGameWindow(Caption, &field, &events);
        widget = FindGameWindow();
        ASSERT_NE(widget, nullptr);
        // The window takes the focus as it opens.
        ASSERT_TRUE(DeliverUntil([&] {
            return Contains(events.log, "Resized " + screen) && Contains(events.log, "GotFocus");
        }));
    }
    // Closing alone does not finish the window; delivering events lets it go away while `field`
    // and `events`, which it was given pointers to, still exist. A test may already have closed
    // it, so closing twice has to be harmless.
    void TearDown() override {
        CloseGameWindow();
        DeliverEvents();
    }

    // sendEvent calls the widget directly and does not take ownership, so a temporary event is
    // enough.
    void Send(QEvent&& e) { QCoreApplication::sendEvent(widget, &e); }
    // Sends `events` and returns what the game was told, dropping what came before.
    Log Told(std::initializer_list<std::function<void()>> senders) {
        events.log.clear();
        for (const auto& send : senders) send();
        DeliverEvents();
        return events.log;
    }

    Surface field;
    Recorder events;
    QWidget* widget = nullptr;
    std::string screen;
};

QKeyEvent Key(QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false) {
    return QKeyEvent(type, key, mods, QString(), autoRepeat);
}

// `button` is the one that changed and `held` the set that is down afterwards: a press includes
// its own button in `held`, a release does not.
QMouseEvent Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return QMouseEvent(type, at, at, button, held, mods);
}

// The size report must come before any other event. The ratio has to be 1.0 although StartQt asked
// for a scale factor of 2.
TEST_F(GameWindowTest, OpensFullScreenInDevicePixelsWithTheFocus) {
    EXPECT_GT(ScreenWidth(), 0);
    EXPECT_EQ(events.log.front(), "Resized " + screen);
    EXPECT_EQ(widget->devicePixelRatio(), 1.0);
    EXPECT_EQ(widget->width(), ScreenWidth());
    EXPECT_TRUE(widget->hasFocus());
}

TEST_F(GameWindowTest, KeysArriveAsVirtualKeysWithWindowsModifierBits) {
    QKeyEvent shortcut = Key(QEvent::ShortcutOverride, Qt::Key_S, Qt::AltModifier);
    // Events start out accepted, so this clears the flag to prove that the window sets it. The
    // std::move below is only a cast, and `shortcut` can still be read afterwards.
    shortcut.ignore();
    Send(std::move(shortcut));
    EXPECT_TRUE(shortcut.isAccepted()) << "shortcuts must not take the game's keys";

    // Shift counts 1, Ctrl 2 and Alt 4, so Ctrl+Alt+Left gives "37 6". A modifier key's own event
    // shows the state after it: pressing Shift without modifiers gives 1, releasing it gives 0.
    // Backtab is how Qt reports Shift+Tab and comes back as 9, the Tab code. Home with the keypad
    // flag becomes 103, the numpad 7 key. VolumeUp leaves no entry, hence eleven events and ten
    // lines.
    const Log told = Told({
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Q)); },
        [&] { Send(Key(QEvent::KeyRelease, Qt::Key_Q)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Tab)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Shift)); },
        [&] { Send(Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Home, Qt::KeypadModifier)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_F10)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_VolumeUp)); },
    });
    EXPECT_EQ(told, (Log{"KeyDown 81 0", "KeyUp 81 0", "KeyDown 9 0", "KeyDown 9 1", "KeyDown 16 1",
                         "KeyUp 16 0", "KeyDown 18 6", "KeyDown 37 6", "KeyDown 103 0", "KeyDown 121 0"}));
}

TEST_F(GameWindowTest, AutoRepeatGivesKeyDownsOnly) {
    // Qt reports a held key as release and press pairs flagged as auto-repeat. The flagged release
    // is dropped, so four events give three entries and the one KeyUp is the real one.
    const Log told = Told({
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Right)); },
        [&] { Send(Key(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true)); },
        [&] { Send(Key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true)); },
        [&] { Send(Key(QEvent::KeyRelease, Qt::Key_Right)); },
    });
    EXPECT_EQ(told, (Log{"KeyDown 39 0", "KeyDown 39 0", "KeyUp 39 0"}));
}

TEST_F(GameWindowTest, AltF4AndTheWindowManagerAskToCloseUnlessTheGameConsumedTheKey) {
    // The first CloseRequested comes from Alt+F4, the second from the close event. Neither closes
    // anything: the close event ends up refused and the window stays visible, leaving the decision
    // to the game.
    QCloseEvent close;
    EXPECT_EQ(Told({[&] {
                  Send(Key(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier));
                  QCoreApplication::sendEvent(widget, &close);
              }}),
              (Log{"KeyDown 115 4", "CloseRequested", "CloseRequested"}));
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(widget->isVisible());

    // Setting the code to 0 marks the key as consumed, so Alt+F4 no longer leads to
    // CloseRequested. The log still says 115 because the recorder writes first.
    events.onKeyDown = [](int& keyCode) { keyCode = 0; };
    EXPECT_EQ(Told({[&] { Send(Key(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier)); },
                    [&] { Send(Key(QEvent::KeyPress, Qt::Key_F4)); }}),
              (Log{"KeyDown 115 4", "KeyDown 115 0"}));
}

TEST_F(GameWindowTest, MouseEventsInWholePixelsWithButtonsAndModifiers) {
    // Presses and releases name the button that changed, moves the sum of those held, so left and
    // right give 3. Halves round to the even neighbour: 4.5 becomes 4 and 7.5 becomes 8. A left
    // double click arrives as DblClick in place of a MouseDown, a right one as a plain MouseDown.
    // The back button is not reported.
    const Log told = Told({
        [&] { Send(Mouse(QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::NoButton)); },
        [&] { Send(Mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier)); },
        [&] { Send(Mouse(QEvent::MouseMove, {4.5, 7.5}, Qt::NoButton, Qt::LeftButton | Qt::RightButton)); },
        [&] { Send(Mouse(QEvent::MouseButtonRelease, {11, 21}, Qt::LeftButton, Qt::RightButton)); },
        [&] { Send(Mouse(QEvent::MouseButtonDblClick, {11, 21}, Qt::LeftButton, Qt::LeftButton)); },
        [&] { Send(Mouse(QEvent::MouseButtonRelease, {11, 21}, Qt::LeftButton, Qt::NoButton)); },
        [&] { Send(Mouse(QEvent::MouseButtonDblClick, {5, 6}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier)); },
        [&] { Send(Mouse(QEvent::MouseButtonPress, {7, 8}, Qt::MiddleButton, Qt::MiddleButton, Qt::AltModifier)); },
        [&] { Send(Mouse(QEvent::MouseButtonPress, {7, 8}, Qt::BackButton, Qt::BackButton)); },
    });
    EXPECT_EQ(told, (Log{"MouseMove 0 0 3 4", "MouseDown 1 1 10 20", "MouseMove 3 0 4 8", "MouseUp 1 0 11 21",
                         "DblClick", "MouseUp 1 0 11 21", "MouseDown 2 2 5 6", "MouseDown 4 4 7 8"}));
}

TEST_F(GameWindowTest, FocusReachesTheGame) {
    EXPECT_EQ(Told({[&] { Send(QFocusEvent(QEvent::FocusIn, Qt::ActiveWindowFocusReason)); }}), Log{"GotFocus"});
}

TEST_F(GameWindowTest, PaintsAndGrabsTheFieldSurface) {
    // One step in x adds 0x010203 and one in y adds 0x030201, so swapped axes or colour channels
    // would show. The top byte is masked off in the comparisons, which also hides the carry from
    // large coordinates.
    const auto pattern = [](int x, int y) { return static_cast<Pixel>(0xAB000000u | (x * 0x010203u + y * 0x030201u)); };
    for (int y = 0; y < field.Height(); ++y) {
        for (int x = 0; x < field.Width(); ++x) field.Pixels()[y * field.Width() + x] = pattern(x, y);
    }
    RefreshGameWindow();
    const QImage shown = widget->grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(37, 91),
                           QPoint(field.Width() - 1, field.Height() - 1)}) {
        EXPECT_EQ(shown.pixel(p) & 0xFFFFFFu, pattern(p.x(), p.y()) & 0xFFFFFFu) << p.x() << "," << p.y();
    }

    // Only the asked-for part, clipped to the target.
    Surface into(20, 20);
    // Fills all 20 x 20 pixels with a marker colour that shows where nothing was written.
    std::fill(into.Pixels(), into.Pixels() + 400, Pixel{0x123456});
    // Ten columns and thirty rows are asked for, but the target has only twenty rows. So (9,19)
    // must hold the pattern, while (10,0) and (19,19) keep the marker.
    GrabScreen(into, 10, 30);
    for (const QPoint p : {QPoint(0, 0), QPoint(9, 19), QPoint(3, 7), QPoint(10, 0), QPoint(19, 19)}) {
        const Pixel expected = p.x() < 10 ? pattern(p.x(), p.y()) & 0xFFFFFFu : 0x123456u;
        EXPECT_EQ(into.Pixels()[p.y() * 20 + p.x()] & 0xFFFFFFu, expected) << p.x() << "," << p.y();
    }
}

TEST_F(GameWindowTest, HandlersMayDeliverAgainAndCloseTheWindowUnderway) {
    // A QPointer turns null when its widget is destroyed, which shows when the window really goes
    // away.
    QPointer<QWidget> guard(widget);
    bool aliveInHandler = false;
    events.onKeyDown = [&](int& keyCode) {
        if (keyCode == 'A') {
            // Qt takes ownership of a posted event, hence the `new`. Delivering inside the handler
            // logs B, code 66, before the handler for A has returned.
            QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier));
            DeliverEvents();
        } else if (keyCode == 115) {
            CloseGameWindow();
            DeliverEvents();
            // Even after closing and delivering, the widget must still exist here, because its own
            // key handling is still on the call stack.
            aliveInHandler = !guard.isNull();
        }
    };
    EXPECT_EQ(Told({[&] { Send(Key(QEvent::KeyPress, Qt::Key_A)); }}), (Log{"KeyDown 65 0", "KeyDown 66 0"}));
    // Closed from inside its own key handler: no close request follows, and
    // the window goes away once the handler has returned.
    EXPECT_EQ(Told({[&] { Send(Key(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier)); }}), Log{"KeyDown 115 4"});
    EXPECT_TRUE(aliveInHandler);
    DeliverEvents();
    EXPECT_TRUE(guard.isNull());
}

TEST(WaitEvents, WaitsForTheTimeOutOrTheNextEvent) {
    ASSERT_TRUE(StartQt());
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    DeliverEvents();
    // The window system's own events (of a window closed just before, say)
    // end waits early for a while; once it is quiet a wait lasts the time-out.
    long longest = 0;
    // Tries up to 60 waits until one lasts 28 ms, which leaves 2 ms of slack for timer granularity
    // and the cut to whole milliseconds. No wait may reach 200 ms.
    for (int i = 0; i < 60 && longest < 28; ++i) {
        const auto start = Clock::now();
        WaitEvents(30);
        const long took = ms(Clock::now() - start);
        EXPECT_LT(took, 200);
        longest = std::max(longest, took);
    }
    EXPECT_GE(longest, 28);

    Recorder events;
    Surface field(8, 8);
    OpenGameWindow(Caption, &field, &events);
    QWidget* widget = FindGameWindow();
    ASSERT_NE(widget, nullptr);
    DeliverUntil([&] { return Contains(events.log, "GotFocus"); });
    // postEvent may be called from another thread. The 20 ms pause gives the main thread time to
    // enter its wait, so that the key has to wake it.
    std::thread poster([widget] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    });
    // Other events can end a wait early, so the loop waits again until the key is logged or 2000
    // ms have passed.
    const auto start = Clock::now();
    while (!Contains(events.log, "KeyDown 32 0") && ms(Clock::now() - start) < 2000) WaitEvents(2000);
    const long took = ms(Clock::now() - start);
    poster.join();
    EXPECT_TRUE(Contains(events.log, "KeyDown 32 0"));
    // A wait that ignored the posted key would last its full 2000 ms, so staying below 500 shows
    // that the event ended it.
    EXPECT_LT(took, 500);
    // The window is closed here because no fixture does it, and `field` and `events` are locals
    // about to go out of scope.
    CloseGameWindow();
    DeliverEvents();
}

}  // namespace

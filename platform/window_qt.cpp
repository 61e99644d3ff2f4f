// The play-field window on Qt Widgets. The game never runs Qt's exec(): its
// own loop calls DeliverEvents and WaitEvents, and every handler of the game
// runs from inside one of them, possibly nested (a handler that runs a loop of
// its own).

#include "platform/keymap.h"
#include "platform/surface.h"
#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr int VkF4 = 115;
constexpr Pixel PixelMask = 0x00FFFFFF;

// Counts the frames of something on the call stack.
class Nesting {
public:
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

// Sets (or, with nullptr, removes) an environment variable while Qt starts
// and puts the old value back afterwards, so that programs started later
// inherit the user's environment.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, QByteArray(value));
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (wasSet_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray old_;
};

// Qt's coordinates as whole pixels, rounded to nearest (halves to even).
int WholePixel(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double limit = 1 << 30;
    return static_cast<int>(std::nearbyint(std::clamp(v, -limit, limit)));
}

int ModifierBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= ShiftBit;
    if (modifiers & Qt::ControlModifier) bits |= CtrlBit;
    if (modifiers & Qt::AltModifier) bits |= AltBit;
    return bits;
}

int VirtualKeyOf(const QKeyEvent& e) {
    return VirtualKeyFromQt(e.key(), e.nativeScanCode(), e.modifiers().testFlag(Qt::KeypadModifier));
}

int ButtonBit(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

int ButtonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons & b) bits |= ButtonBit(b);
    }
    return bits;
}

// The desktop's top-left pixels, or a null image where they can't be read.
QImage GrabDesktop(int width, int height) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || width <= 0 || height <= 0) return {};
    return screen->grabWindow(0, 0, 0, width, height).toImage().convertToFormat(QImage::Format_RGB32);
}

const QEvent::Type ResizedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type GotFocusEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class GameWindow final : public QWidget {
public:
    GameWindow(const Surface* field, WindowEvents* events, QImage desktopBefore)
        : field_(field), events_(events), desktopBefore_(std::move(desktopBefore)) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // The whole window is painted from the field each time: nothing to erase first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

    void SetField(const Surface* field) { field_ = field; }

    // From now on the window reads nothing and tells nothing.
    void Detach() {
        field_ = nullptr;
        events_ = nullptr;
        desktopBefore_ = QImage();
    }
    // True while one of the window's event handlers is on the call stack.
    bool Busy() const { return depth_ > 0; }
    const QImage& DesktopBefore() const { return desktopBefore_; }

protected:
    bool event(QEvent* e) override {
        Nesting nesting(depth_);
        const QEvent::Type type = e->type();
        if (type == QEvent::ShortcutOverride) {
            // Claiming every key keeps shortcuts from taking any of them.
            e->accept();
            return true;
        }
        if (type == QEvent::KeyPress) {
            // Past QWidget::event, which would spend Tab and Backtab on moving
            // the focus.
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
        if (type == ResizedEvent) {
            DeliverResized();
            return true;
        }
        if (type == GotFocusEvent) {
            if (events_) events_->GotFocus();
            return true;
        }
        return QWidget::event(e);
    }

    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        const QRect exposed = e->rect();
        QRect shown;
        if (field_ && field_->Width() > 0 && field_->Height() > 0) {
            // Wraps the surface's memory; read-only, so drawing never copies it.
            const QImage image(reinterpret_cast<const uchar*>(field_->Pixels()), field_->Width(),
                               field_->Height(), static_cast<qsizetype>(field_->Width()) * 4,
                               QImage::Format_RGB32);
            shown = exposed & image.rect();
            if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), image, shown);
        }
        for (const QRect& rest : QRegion(exposed) - QRegion(shown)) painter.fillRect(rest, Qt::black);
    }

    void resizeEvent(QResizeEvent*) override {
        // Told from the event loop, not from inside show(); the size is read
        // when it is told, so a burst of resizes arrives as one.
        if (resizePosted_) return;
        resizePosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(ResizedEvent));
    }

    void keyPressEvent(QKeyEvent* e) override {
        int vk = VirtualKeyOf(*e);
        if (vk == 0 || !events_) return;
        // Qt already sets a modifier key's own bit while it goes down and
        // clears it as it comes up, as Windows does.
        const int shift = ModifierBits(e->modifiers());
        const bool altF4 = vk == VkF4 && (shift & (AltBit | CtrlBit)) == AltBit;
        // Auto-repeat presses go on as further key downs, as on Windows.
        events_->KeyDown(vk, shift);
        // Without a window manager that takes Alt+F4 for itself it arrives
        // here; unless the game consumed it, it still means close.
        if (altF4 && vk != 0 && events_) events_->CloseRequested();
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        // X11 repeats a held key as release-press pairs; Windows sends only the presses.
        if (e->isAutoRepeat()) return;
        int vk = VirtualKeyOf(*e);
        if (vk == 0 || !events_) return;
        events_->KeyUp(vk, ModifierBits(e->modifiers()));
    }

    void mousePressEvent(QMouseEvent* e) override {
        SendMouse(&WindowEvents::MouseDown, ButtonBit(e->button()), *e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        SendMouse(&WindowEvents::MouseUp, ButtonBit(e->button()), *e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        SendMouse(&WindowEvents::MouseMove, ButtonBits(e->buttons()), *e);
    }
    // Qt turns the second left press into this event; Windows reports it
    // as the double click alone, and so does the game's handler expect it.
    // Other buttons have no double click: their second press is a press.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            mousePressEvent(e);
        } else if (events_) {
            events_->DblClick();
        }
    }

    void focusInEvent(QFocusEvent*) override {
        // setFocus() may give the focus at once, inside OpenGameWindow.
        QCoreApplication::postEvent(this, new QEvent(GotFocusEvent));
    }

    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (events_) events_->CloseRequested();
    }

private:
    void SendMouse(void (WindowEvents::*handler)(int, int, int, int), int buttons, const QMouseEvent& e) {
        if (!events_ || (buttons == 0 && handler != &WindowEvents::MouseMove)) return;
        const QPointF at = e.position();
        (events_->*handler)(buttons, ModifierBits(e.modifiers()), WholePixel(at.x()), WholePixel(at.y()));
    }

    void DeliverResized() {
        resizePosted_ = false;
        const QSize now = size();
        if (!events_ || now == delivered_) return;
        delivered_ = now;
        events_->Resized(now.width(), now.height());
        desktopBefore_ = QImage();
    }

    const Surface* field_;
    WindowEvents* events_;
    QImage desktopBefore_;  // the desktop from before the window covered it
    int depth_ = 0;
    bool resizePosted_ = false;
    QSize delivered_;
};

QApplication* app = nullptr;  // made once, kept for the program's life
bool displayOpen = false;
GameWindow* window = nullptr;
// Closed windows whose handlers were still running; deleted once they are not.
std::vector<GameWindow*> closedWindows;
int deliveryDepth = 0;

void ReleaseClosedWindows() {
    // Deleting a window can move the focus and so run other widgets'
    // handlers, which may close windows in turn: work on a private list.
    std::vector<GameWindow*> pending;
    pending.swap(closedWindows);
    for (GameWindow* w : pending) {
        if (w->Busy()) {
            closedWindows.push_back(w);
        } else {
            delete w;
        }
    }
}

// What every delivery ends with.
void FinishDelivery() {
    // Without exec(), Qt carries out a deleteLater() made outside any event
    // handler nowhere; the outermost delivery is where exec() would.
    if (deliveryDepth == 1) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReleaseClosedWindows();
}

void Present(GameWindow* w) {
    w->showFullScreen();
    w->raise();
    w->activateWindow();
    w->setFocus(Qt::ActiveWindowFocusReason);
}

QSize ScreenPixels() {
    QScreen* screen = displayOpen ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return {};
    const double ratio = screen->devicePixelRatio();
    return {WholePixel(screen->size().width() * ratio), WholePixel(screen->size().height() * ratio)};
}

}  // namespace

bool InitApplication(int& argc, char** argv) {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        app = qobject_cast<QApplication*>(existing);
        displayOpen = app && QGuiApplication::platformName() != QLatin1String("minimal");
        return displayOpen;
    }
    bool platformOnCommandLine = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0) platformOnCommandLine = true;
    }
    // X11 first, also under Wayland (through XWayland): only there can a
    // program move the pointer and read the desktop. Without a display Qt
    // would end the process; the minimal platform at the end of the list
    // catches that case and stands for "headless". It is told to load the
    // fonts, which headless text drawing and measuring still need.
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) platforms = "xcb;wayland";
    if (!platforms.contains("minimal")) platforms += ";minimal:enable_fonts";
    {
        ScopedEnvironment platform("QT_QPA_PLATFORM", platformOnCommandLine ? nullptr : platforms.constData());
        // One logical pixel is one device pixel: the play field is laid out
        // in screen pixels.
        ScopedEnvironment scaling("QT_ENABLE_HIGHDPI_SCALING", "0");
        ScopedEnvironment factor("QT_SCALE_FACTOR", nullptr);
        ScopedEnvironment screenFactors("QT_SCREEN_SCALE_FACTORS", nullptr);
        app = new QApplication(argc, argv);
    }
    displayOpen = QGuiApplication::platformName() != QLatin1String("minimal") &&
                  QGuiApplication::primaryScreen() != nullptr;
    return displayOpen;
}

bool HasApplication() { return displayOpen; }

void OpenGameWindow(const std::u16string& caption, const Surface* field, WindowEvents* events) {
    if (!displayOpen) return;
    CloseGameWindow();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize pixels = ScreenPixels();
    auto* w = new GameWindow(field, events, GrabDesktop(pixels.width(), pixels.height()));
    w->setWindowTitle(QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size())));
    w->setScreen(screen);
    // The full-screen size from the start, so the first resize is the real one.
    w->setGeometry(screen->geometry());
    window = w;
    Present(w);
}

void CloseGameWindow() {
    GameWindow* w = std::exchange(window, nullptr);
    if (!w) return;
    w->Detach();
    closedWindows.push_back(w);
    w->hide();
    ReleaseClosedWindows();
}

void SetGameWindowShown(bool shown) {
    if (!window) return;
    if (shown) {
        Present(window);
    } else {
        window->hide();
    }
}

void RefreshGameWindow() {
    if (window && window->isVisible()) window->repaint();
}

void RefreshGameWindow(int x, int y, int width, int height) {
    if (window && window->isVisible() && width > 0 && height > 0) window->repaint(x, y, width, height);
}

void SetProgramIcon(std::initializer_list<const Surface*> sizes) {
    if (!displayOpen) return;
    QIcon icon;
    for (const Surface* s : sizes) {
        if (!s || s->Width() <= 0 || s->Height() <= 0) continue;
        const QImage image(reinterpret_cast<const uchar*>(s->Pixels()), s->Width(), s->Height(),
                           static_cast<qsizetype>(s->Width()) * 4, QImage::Format_RGB32);
        icon.addPixmap(QPixmap::fromImage(image));  // the pixmap holds its own copy
    }
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

void ShowOnGameWindow(const Surface* field) {
    if (!window) return;
    window->SetField(field);
    RefreshGameWindow();
}

void SetShownInTaskbar(bool) {}

void MoveCursor(int x, int y) {
    if (displayOpen) QCursor::setPos(x, y);
}

int ScreenWidth() { return ScreenPixels().width(); }
int ScreenHeight() { return ScreenPixels().height(); }

void GrabScreen(Surface& into, int width, int height) {
    const int w = std::clamp(width, 0, into.Width());
    const int h = std::clamp(height, 0, into.Height());
    if (w == 0 || h == 0) return;
    QImage shot;
    if (displayOpen) {
        shot = window && !window->DesktopBefore().isNull() ? window->DesktopBefore() : GrabDesktop(w, h);
    }
    const int copyWidth = std::min(w, shot.width());
    for (int y = 0; y < h; ++y) {
        Pixel* row = into.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(into.Width());
        int x = 0;
        if (y < shot.height()) {
            const auto* line = reinterpret_cast<const Pixel*>(shot.constScanLine(y));
            for (; x < copyWidth; ++x) row[x] = line[x] & PixelMask;
        }
        std::fill(row + x, row + w, Pixel{0});
    }
}

void DeliverEvents() {
    if (!QCoreApplication::instance()) return;
    Nesting nesting(deliveryDepth);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    FinishDelivery();
}

void WaitEvents(int timeoutMs) {
    if (timeoutMs <= 0) {
        DeliverEvents();
        return;
    }
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return;
    }
    Nesting nesting(deliveryDepth);
    // The timer is an event too, so the wait ends at the time-out at the latest.
    QTimer timeout;
    timeout.setTimerType(Qt::PreciseTimer);
    timeout.setSingleShot(true);
    timeout.start(timeoutMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    FinishDelivery();
}

}  // namespace platform

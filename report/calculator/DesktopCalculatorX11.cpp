// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's window on X11: found by its class, activated, keys typed with the X11
// test extension (as a user would type them, so every toolkit takes them).
#include "report/calculator/DesktopCalculator.h"

#include "support/Error.h"

#include <QElapsedTimer>
#include <QThread>

#include <vector>

// Xlib last: its macros (None, Bool, Status, ...) clash with names above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

/// One connection to the display for one operation; X errors (a window that went away
/// meanwhile) are ignored while it is open instead of ending the program.
class Connection {
public:
    Connection() : m_display(XOpenDisplay(nullptr)) {
        if (m_display)
            m_previous = XSetErrorHandler(&ignoreError);
    }
    ~Connection() {
        if (m_display) {
            XSync(m_display, False);
            XSetErrorHandler(m_previous);
            XCloseDisplay(m_display);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return m_display; }

private:
    static int ignoreError(Display*, XErrorEvent*) { return 0; }

    Display* m_display;
    XErrorHandler m_previous = nullptr;
};

Display* openOrThrow(const Connection& c) {
    if (!c.display())
        throw Error(QStringLiteral("Kalkulačku nelze ovládat: grafický server X11 není dostupný."));
    return c.display();
}

/// The WM_STATE of a window: 1 normal, 3 iconic, -1 none (not a managed client window).
long wmState(Display* d, ::Window w) {
    const Atom state = XInternAtom(d, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long result = -1;
    if (XGetWindowProperty(d, w, state, 0, 2, False, state, &type, &format, &count, &after,
                           &data) == Success &&
        data && count > 0 && format == 32)
        result = reinterpret_cast<long*>(data)[0];
    if (data)
        XFree(data);
    return result;
}

/// A window a user can see or restore: shown, or a client window minimised by its manager.
bool isShownOrIconic(Display* d, ::Window w) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable)
        return true;
    return wmState(d, w) == IconicState;
}

const CalculatorProgram* programOf(Display* d, ::Window w) {
    XClassHint hint{nullptr, nullptr};
    if (!XGetClassHint(d, w, &hint))
        return nullptr;
    const CalculatorProgram* program = nullptr;
    if (hint.res_class)
        program = CalculatorProgram::byWindowClass(QString::fromLocal8Bit(hint.res_class));
    if (!program && hint.res_name)
        program = CalculatorProgram::byWindowClass(QString::fromLocal8Bit(hint.res_name));
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return program;
}

std::vector<::Window> children(Display* d, ::Window w) {
    ::Window root = 0, parent = 0;
    ::Window* list = nullptr;
    unsigned count = 0;
    std::vector<::Window> result;
    if (XQueryTree(d, w, &root, &parent, &list, &count) && list)
        result.assign(list, list + count);
    if (list)
        XFree(list);
    return result;
}

::Window parentOf(Display* d, ::Window w) {
    ::Window root = 0, parent = 0;
    ::Window* list = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &list, &count))
        return 0;
    if (list)
        XFree(list);
    return parent;
}

/// Client windows sit at most two levels below the root (under a manager's frame); the
/// top of the stacking order is searched first.
DesktopCalculator::Window findBelow(Display* d, ::Window w, int depth) {
    const std::vector<::Window> list = children(d, w);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (const CalculatorProgram* program = programOf(d, *it))
            if (isShownOrIconic(d, *it))
                return {static_cast<quint64>(*it), program};
        if (depth > 1)
            if (DesktopCalculator::Window found = findBelow(d, *it, depth - 1))
                return found;
    }
    return {};
}

bool hasFocus(Display* d, ::Window target) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // The focus may rest on the window or on one of its own child windows.
    for (int up = 0; focus > PointerRoot && up < 8; ++up) {
        if (focus == target)
            return true;
        focus = parentOf(d, focus);
    }
    return false;
}

bool managerActivates(Display* d) {
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, DefaultRootWindow(d), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        const Atom* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == active;
    }
    if (data)
        XFree(data);
    return found;
}

void askManagerToActivate(Display* d, ::Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // asked for by a pager-like tool: managers obey it
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

void activateOn(Display* d, ::Window w) {
    XMapRaised(d, w); // also restores a minimised window
    const bool manager = managerActivates(d);
    if (manager)
        askManagerToActivate(d, w);
    XFlush(d);
    QElapsedTimer waited;
    waited.start();
    while (!hasFocus(d, w)) {
        if (waited.elapsed() > 1000)
            throw Error(QStringLiteral("Kalkulačku se nepodařilo aktivovat."));
        // Without a manager, or one slow to answer, give the window the keyboard directly.
        if (!manager || waited.elapsed() > 300) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable)
                XSetInputFocus(d, w, RevertToParent, CurrentTime);
        }
        XSync(d, False);
        QThread::msleep(20);
    }
}

/// A key to press: its code and whether Shift or Control is held with it.
struct Stroke {
    KeyCode code = 0;
    bool shift = false;
    bool control = false;
};

Stroke strokeFor(Display* d, QString name) {
    Stroke stroke;
    if (name.startsWith(QStringLiteral("ctrl+"))) {
        stroke.control = true;
        name = name.mid(5);
    }
    const KeySym symbol = XStringToKeysym(name.toLatin1().constData());
    stroke.code = symbol == NoSymbol ? 0 : XKeysymToKeycode(d, symbol);
    if (stroke.code == 0)
        throw Error(QStringLiteral("Klávesu %1 nelze na této klávesnici napsat.").arg(name));
    stroke.shift = XkbKeycodeToKeysym(d, stroke.code, 0, 0) != symbol &&
                   XkbKeycodeToKeysym(d, stroke.code, 0, 1) == symbol;
    return stroke;
}

void pressKeys(Display* d, ::Window w, const QStringList& keys) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &eventBase, &errorBase, &major, &minor))
        throw Error(QStringLiteral("Kalkulačku nelze ovládat: server X11 nemá rozšíření XTEST."));
    std::vector<Stroke> strokes;
    for (const QString& key : keys)
        strokes.push_back(strokeFor(d, key));
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
    activateOn(d, w);
    KeyCode previous = 0;
    for (const Stroke& s : strokes) {
        // A typist's pace: calculators whose buttons show a key as pressed for a moment drop
        // the same key pressed again within that moment (galculator, about 0.1 s).
        QThread::msleep(s.code == previous ? 200 : 20);
        previous = s.code;
        if (s.shift)
            XTestFakeKeyEvent(d, shift, True, CurrentTime);
        if (s.control)
            XTestFakeKeyEvent(d, control, True, CurrentTime);
        XTestFakeKeyEvent(d, s.code, True, CurrentTime);
        XTestFakeKeyEvent(d, s.code, False, CurrentTime);
        if (s.control)
            XTestFakeKeyEvent(d, control, False, CurrentTime);
        if (s.shift)
            XTestFakeKeyEvent(d, shift, False, CurrentTime);
        XSync(d, False);
    }
}

} // namespace

bool DesktopCalculator::displayAvailable() {
    return Connection().display() != nullptr;
}

DesktopCalculator::Window DesktopCalculator::find() {
    const Connection c;
    if (!c.display())
        return {};
    return findBelow(c.display(), DefaultRootWindow(c.display()), 3);
}

void DesktopCalculator::activate(const Window& window) {
    const Connection c;
    activateOn(openOrThrow(c), static_cast<::Window>(window.id));
}

void DesktopCalculator::press(const Window& window, const QStringList& keys) {
    const Connection c;
    pressKeys(openOrThrow(c), static_cast<::Window>(window.id), keys);
}

void DesktopCalculator::send(const Window& window, const QString& text) {
    press(window, window.program->keysFor(text));
}

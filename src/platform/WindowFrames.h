#pragma once
// Window frames kept by name in the user's defaults, and bringing a window to the front.

#include <QString>
#include <QWidget>

class WindowFrames {
public:
    // Restores the frame saved under name (if any, and if it is on a screen) and from now on
    // saves the window's frame under name whenever it is moved, resized, hidden or closed.
    static void setFrameAutosaveName(QWidget *window, const QString &name);
    static bool restoreFrame(QWidget *window, const QString &name);
    static void saveFrame(const QWidget *window, const QString &name);
    static QString key(const QString &name) { return QStringLiteral("Window Frame ") + name; }
    // Shows the window, puts it above the others and gives it the keyboard; nothing for null.
    static void makeKeyAndOrderFront(QWidget *window);
    // The room the window manager's frame takes around the content: the frame's once the window is framed,
    // else a common title bar and borders.
    static QMargins frameMargins(const QWidget *window);
    // Moves the window, no more than needed, so that its whole frame lies on the free area of the screen it
    // is on (its top-left corner first, when the frame is larger than the screen).
    static void keepOnScreen(QWidget *window);
};

#pragma once
// Window frames kept by name in the user's defaults, and the tool windows: single instances
// made on first use, given the application's menu, kept until the application quits.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class WindowFrames {
public:
    // Restores the frame saved under name (if any, and if it is on a screen) and from now on
    // saves the window's frame under name whenever it is moved, resized, hidden or closed.
    static void setFrameAutosaveName(QWidget *window, const QString &name);
    static bool restoreFrame(QWidget *window, const QString &name);
    static void saveFrame(const QWidget *window, const QString &name);
    static QString key(const QString &name) { return QStringLiteral("Window Frame ") + name; }
};

class ToolWindows {
public:
    // The window made under name, made by make on first use (frame autosaved under name, menu
    // from the document controller). Later calls return the same window.
    static QWidget *window(const QString &name, const std::function<QWidget *()> &make);
    template <typename W>
    static W *window(const QString &name)
    {
        return static_cast<W *>(window(name, [] { return new W; }));
    }
    // window() and brings it to the front.
    static QWidget *show(const QString &name, const std::function<QWidget *()> &make);
    static QWidget *existing(const QString &name);
    // Deletes every tool window (at quit; also for tests).
    static void closeAll();
};

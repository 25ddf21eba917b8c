#pragma once
// The tool windows: single instances made on first use, given the application's menu and a frame
// kept by name, kept until the application quits.

#include <QString>
#include <QWidget>

#include <functional>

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
    // Gives a window that its owner keeps what the tool windows get: the application's menu and the
    // frame autosaved under name.
    static void install(QWidget *window, const QString &name);
    // window() and brings it to the front.
    static QWidget *show(const QString &name, const std::function<QWidget *()> &make);
    static QWidget *existing(const QString &name);
    // Deletes every tool window (at quit; also for tests).
    static void closeAll();
};

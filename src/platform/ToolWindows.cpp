/*
 * Keeps a registry of windows by name that window() fills on demand and closeAll() empties when
 * the application is about to quit. The registry holds guarded pointers, so a window deleted
 * elsewhere reads as null and is made again on the next request.
 */
#include "platform/ToolWindows.h"

#include "platform/DocumentController.h"
#include "platform/WindowFrames.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace {
QHash<QString, QPointer<QWidget>> &toolWindows()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}
} // namespace

QWidget *ToolWindows::window(const QString &name, const std::function<QWidget *()> &make)
{
    QPointer<QWidget> &slot = toolWindows()[name];
    if (!slot) {
        QWidget *made = make();
        if (!made)
            return nullptr;
        slot = made;
        // Closing must only hide the window; otherwise the next request would build a new one and
        // lose its state.
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        install(made, name);
        static const bool hooked = [] {
            if (auto *app = QCoreApplication::instance())
                QObject::connect(app, &QCoreApplication::aboutToQuit, [] { ToolWindows::closeAll(); });
            return true;
        }();
        Q_UNUSED(hooked);
    }
    return slot;
}

void ToolWindows::install(QWidget *window, const QString &name)
{
    if (!window)
        return;
    if (auto *controller = DocumentController::shared())
        controller->installMenuBar(window);
    WindowFrames::setFrameAutosaveName(window, name);
}

QWidget *ToolWindows::show(const QString &name, const std::function<QWidget *()> &make)
{
    QWidget *w = window(name, make);
    WindowFrames::makeKeyAndOrderFront(w);
    return w;
}

QWidget *ToolWindows::existing(const QString &name) { return toolWindows().value(name); }

void ToolWindows::closeAll()
{
    // Works on a copy with the registry already empty, so code run by a window's destructor cannot
    // find or alter entries during the loop.
    const auto windows = toolWindows();
    toolWindows().clear();
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

#include "platform/WindowFrames.h"

#include "platform/Defaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
// Saves a window's frame under its name when it changes; a burst of moves is written once.
class FrameSaver : public QObject {
public:
    FrameSaver(QWidget *window, const QString &name) : QObject(window), _window(window), _name(name)
    {
        _timer.setSingleShot(true);
        _timer.setInterval(300);
        connect(&_timer, &QTimer::timeout, this, [this] { save(); });
        window->installEventFilter(this);
    }
    ~FrameSaver() override = default;
    void save()
    {
        if (_window && _window->isVisible())
            WindowFrames::saveFrame(_window, _name);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _window) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                _timer.start();
                break;
            case QEvent::Close:
            case QEvent::Hide:
                _timer.stop();
                WindowFrames::saveFrame(_window, _name);
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> _window;
    QString _name;
    QTimer _timer;
};
} // namespace

void WindowFrames::setFrameAutosaveName(QWidget *window, const QString &name)
{
    if (!window || name.isEmpty())
        return;
    restoreFrame(window, name);
    new FrameSaver(window, name);
}

bool WindowFrames::restoreFrame(QWidget *window, const QString &name)
{
    const QStringList parts = Defaults::standard().stringForKey(key(name)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok)
            return false;
    }
    if (v[2] <= 0 || v[3] <= 0)
        return false;
    const QRect frame(v[0], v[1], v[2], v[3]);
    // A frame saved on a screen that is gone would put the window out of reach, and one saved on a
    // larger screen would hang over its edges: it is brought whole onto the screen it most lies on.
    const QScreen *best = nullptr;
    qint64 bestArea = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    const QScreen *sizing = best ? best : QGuiApplication::primaryScreen();
    if (!sizing) {
        window->resize(frame.size());
        window->move(frame.topLeft());
        return true;
    }
    // The saved size is the content's: the window manager's frame comes on top of it.
    const QMargins margins = frameMargins(window);
    const QRect available = sizing->availableGeometry();
    const QSize room = available.size().shrunkBy(margins);
    const QSize size = frame.size().boundedTo(room);
    window->resize(size);
    if (best) {
        const QSize outer = size.grownBy(margins);
        window->move(std::clamp(frame.x(), available.left(), available.right() + 1 - outer.width()),
                     std::clamp(frame.y(), available.top(), available.bottom() + 1 - outer.height()));
    }
    return true;
}

void WindowFrames::saveFrame(const QWidget *window, const QString &name)
{
    if (!window || name.isEmpty())
        return;
    // The position is the frame's, as move() takes it back; the size is the content's, as resize() does.
    // Saving the content's position would move the window down by its title bar at every launch.
    const QPoint at = window->frameGeometry().topLeft();
    const QSize size = window->size();
    const QString text =
        QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(size.width()).arg(size.height());
    if (Defaults::standard().stringForKey(key(name)) != text)
        Defaults::standard().setString(key(name), text);
}

QMargins WindowFrames::frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect content = window->geometry();
    const QMargins margins(content.left() - frame.left(), content.top() - frame.top(),
                           frame.right() - content.right(), frame.bottom() - content.bottom());
    if (window->isVisible() && (margins.top() > 0 || margins.left() > 0))
        return margins;
    // Before the window manager has framed the window.
    return QMargins(4, 34, 4, 4);
}

void WindowFrames::keepOnScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect outer = window->geometry().marginsAdded(frameMargins(window));
    // move() places the frame's top-left corner.
    QPoint at = outer.topLeft();
    at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - outer.width())));
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - outer.height())));
    if (at != outer.topLeft())
        window->move(at);
}

void WindowFrames::makeKeyAndOrderFront(QWidget *window)
{
    if (!window)
        return;
    window->show();
    keepOnScreen(window);
    window->raise();
    window->activateWindow();
}

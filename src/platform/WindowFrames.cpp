#include "platform/WindowFrames.h"

#include "platform/Defaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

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
    // A frame saved on a screen that is gone would put the window out of reach.
    bool onScreen = QGuiApplication::screens().isEmpty();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame))
            onScreen = true;
    window->resize(frame.size());
    if (onScreen)
        window->move(frame.topLeft());
    return true;
}

void WindowFrames::saveFrame(const QWidget *window, const QString &name)
{
    if (!window || name.isEmpty())
        return;
    const QRect g = window->geometry();
    const QString text = QStringLiteral("%1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    if (Defaults::standard().stringForKey(key(name)) != text)
        Defaults::standard().setString(key(name), text);
}

void WindowFrames::makeKeyAndOrderFront(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

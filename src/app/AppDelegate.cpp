/*
 * Keeps the first instance made as the shared menu target, finds and calls its openers by slot
 * name through Qt's meta-object, and posts the renumbering request to the notification center.
 */
#include "app/AppDelegate.h"

#include "platform/NotificationCenter.h"
#include "settings/NotificationNames.h"

#include <QByteArray>
#include <QMetaObject>

namespace {
AppDelegate *g_shared = nullptr;
}

AppDelegate::AppDelegate(QObject *parent) : QObject(parent)
{
    if (!g_shared)
        g_shared = this;
}

AppDelegate::~AppDelegate()
{
    // A later instance never took the pointer, so its end must not clear it.
    if (g_shared == this)
        g_shared = nullptr;
}

AppDelegate *AppDelegate::shared()
{
    return g_shared;
}

bool AppDelegate::hasOpener(const char *slotName) const
{
    // The lookup needs the whole signature: showSacWindow becomes showSacWindow(QObject*).
    const QByteArray signature = QByteArray(slotName) + "(QObject*)";
    return metaObject()->indexOfSlot(signature.constData()) >= 0;
}

bool AppDelegate::invokeOpener(const char *slotName, QObject *sender)
{
    if (!hasOpener(slotName))
        return false;
    return QMetaObject::invokeMethod(this, slotName, Qt::DirectConnection, Q_ARG(QObject *, sender));
}

void AppDelegate::sendRenumDivesNotification(QObject *sender)
{
    NotificationCenter::defaultCenter().post(NotificationNames::renumDives, sender);
}

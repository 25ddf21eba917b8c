#include "app/DesktopIdentity.h"

#include "LumareVersion.h"

#include <QGuiApplication>
#include <QIcon>

namespace DesktopIdentity {

void apply()
{
    QGuiApplication::setApplicationVersion(QString::fromLatin1(LumareVersion::kText));
    // The desktop matches the windows to the installed entry, its name and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumare.Lumare"));
    QIcon own;
    for (int size : {16, 32, 48, 64, 128, 256})
        own.addFile(QStringLiteral(":/icons/%1/org.lumare.Lumare.png").arg(size));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.lumare.Lumare"), own));
}

} // namespace DesktopIdentity

// Program entry: hands the launch to a running Lumare when there is one, otherwise makes the menu target
// and the document controller, opens what the command line names (or makes the launch-time choice),
// then runs the main loop.
#include "app/AppDelegate.h"
#include "app/DesktopIdentity.h"
#include "app/MyDocumentController.h"
#include "platform/Defaults.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumare"));
    QApplication::setOrganizationName(QStringLiteral("Lumare"));
    DesktopIdentity::apply();
    // Absolute: the running copy that may open them started in another folder.
    QStringList paths;
    for (const QString &path : QCoreApplication::arguments().mid(1))
        paths.append(QFileInfo(path).absoluteFilePath());
    SingleInstance instance;
    if (instance.handOff(paths, QFileInfo(Defaults::standard().storePath()).absolutePath()))
        return 0;
    // The menu target first: every window's menu asks it which openers exist.
    AppDelegate delegate;
    MyDocumentController controller;
    // A later launch does here what it would have done alone.
    QObject::connect(&instance, &SingleInstance::launchRequested, &controller,
                     [&controller](const QStringList &launched) { controller.openAtLaunch(launched); });
    controller.openAtLaunch(paths);
    return app.exec();
}

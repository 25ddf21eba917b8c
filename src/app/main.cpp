// Program entry: makes the menu target and the document controller, opens what the command line
// names (or makes the launch-time choice), then runs the main loop.
#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"

#include "LumareVersion.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumare"));
    QApplication::setOrganizationName(QStringLiteral("Lumare"));
    QApplication::setApplicationVersion(QString::fromLatin1(LumareVersion::kText));
    // The desktop matches the windows to the installed entry, its name and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.lumare.Lumare"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.lumare.Lumare")));
    // The menu target first: every window's menu asks it which openers exist.
    AppDelegate delegate;
    MyDocumentController controller;
    controller.openAtLaunch(QCoreApplication::arguments().mid(1));
    return app.exec();
}

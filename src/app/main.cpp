// Program entry: makes the menu target and the document controller, opens what the command line
// names (or makes the launch-time choice), then runs the main loop.
#include "app/AppDelegate.h"
#include "app/DesktopIdentity.h"
#include "app/MyDocumentController.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumare"));
    QApplication::setOrganizationName(QStringLiteral("Lumare"));
    DesktopIdentity::apply();
    // The menu target first: every window's menu asks it which openers exist.
    AppDelegate delegate;
    MyDocumentController controller;
    controller.openAtLaunch(QCoreApplication::arguments().mid(1));
    return app.exec();
}

// Program entry: hands control to the application's main loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumare"));
    QApplication::setOrganizationName(QStringLiteral("Lumare"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumare"));
    window.resize(800, 500);
    window.show();
    return app.exec();
}

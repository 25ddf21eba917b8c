// Every test's run: an unexpected Qt warning fails the test function it comes in.
#include "TestMain.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace {

// Warnings that come on purpose wherever a test drives them, each matched against the whole message. Any other
// expected warning belongs in its test, with QTest::ignoreMessage.
const char *const kAllowed[] = {
    // The offscreen platform has no window manager to ask.
    R"(This plugin does not support .*)",
    R"(QStandardPaths: XDG_RUNTIME_DIR not set.*)",
    // The readers say why they refused a file, beside the message the user sees; every refusal test has one.
    R"((register|logbook) not read: .*)",
    R"(Format non reconnu)",
    R"((UDCF|UDDF) import: nothing read: .*)",
    R"(image refused: .*)",
    R"(stored image dropped: .*)",
    // A settings store the disk would not take: the recovery tests make the disk fail.
    R"(Defaults: writing .* failed: .*)",
};

QtMessageHandler gQtTestHandler = nullptr;

bool allowed(const QString &message)
{
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> list;
        for (const char *p : kAllowed)
            list.append(QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(p)),
                                           QRegularExpression::DotMatchesEverythingOption));
        return list;
    }();
    for (const QRegularExpression &p : patterns)
        if (p.match(message).hasMatch())
            return true;
    return false;
}

// Sits in front of Qt Test's own handler: a warning that is not allowed becomes a fail-on-warning pattern of
// its own just before Qt Test sees it, so a message the test expects (QTest::ignoreMessage, which Qt Test
// checks first) still passes, and any other fails the current test function, row by row.
void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool mainThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (type == QtWarningMsg && mainThread && QTest::currentTestFunction() && !allowed(message))
        QTest::failOnWarning(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(message))));
    gQtTestHandler(type, context, message);
}

} // namespace

int LumareTest::exec(QObject *testObject, int argc, char **argv)
{
    QTest::qInit(testObject, argc, argv);   // installs Qt Test's message handler
    gQtTestHandler = qInstallMessageHandler(handler);
    const int failures = QTest::qRun();
    qInstallMessageHandler(gQtTestHandler);
    QTest::qCleanup();
    return failures;
}

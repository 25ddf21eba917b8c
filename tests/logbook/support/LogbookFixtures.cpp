/*
 * Creates a logbook, lets the caller prepare it, loads the archived dives and shows its windows on
 * request.
 */
#include "logbook/support/LogbookFixtures.h"

#include "logbook/PlongeeArchive.h"

#include <QTest>

namespace LogbookFixtures {

std::unique_ptr<Carnet> openLogbook(const QList<Plongee> &dives, Windows windows,
                                    const std::function<void(Carnet &)> &prepare)
{
    auto carnet = std::make_unique<Carnet>();
    if (prepare)
        prepare(*carnet);
    // An empty list skips loading altogether.
    if (!dives.isEmpty() && !carnet->loadDataRepresentation(PlongeeArchive::archive(dives), Carnet::typeName())) {
        const QString why = QStringLiteral("the fixture logbook did not load: ") + carnet->lastError();
        // qFail records the failure without leaving the function, so the document is still
        // returned.
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    }
    if (windows == Windows::Shown)
        carnet->showWindows();
    return carnet;
}

} // namespace LogbookFixtures

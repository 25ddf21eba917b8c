/*
 * Builds the window around a fixed-size chart view and prints that same view through its render().
 * Printing first writes the page settings into the shared print settings, then derives from them
 * the factor that makes the chart fit, so that order matters. The settings are shared, so the page
 * layout dialog works on the same ones.
 */
#include "logbook_reports/GraphesWindowController.h"

#include "logbook_reports/Graphes.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/Strings.h"

#include <QMainWindow>
#include <QPainter>

#include <algorithm>

GraphesWindowController::GraphesWindowController() : _window(new QMainWindow)
{
    _window->setObjectName(QStringLiteral("graphesStatisticsWindow"));
    _window->setWindowTitle(Strings::localized("Statistics chart", "Carnet", "error !"));
    // The window is the view's Qt parent and deletes it, so the view pointer is valid only as long
    // as the window.
    _myView = new Graphes(_window);
    _myView->setObjectName(QStringLiteral("myView"));
    _myView->setFixedSize(Graphes::kChartSize.toSize());
    _window->setCentralWidget(_myView);
}

GraphesWindowController::~GraphesWindowController()
{
    if (_window)
        _window->hide();
    // The guarded pointer turns null if Qt has already destroyed the window, and deleting null
    // does nothing.
    delete _window.data();
}

void GraphesWindowController::runPageLayout()
{
    PrintSettings::shared().runPageLayout(_window);
}

double GraphesWindowController::fitFactor()
{
    const PrintSettings &s = PrintSettings::shared();
    // A scaling of 0.01 or less counts as 1, which keeps the division below from blowing up.
    const double scale = s.scalingFactor() > 0.01f ? double(s.scalingFactor()) : 1.0;
    const QSizeF room = s.printableSize() / scale;
    // Never enlarges. With a printable width of 495 and scaling 0.75 the room is 660, and 660 /
    // 880 gives 0.75 if the height allows it.
    return std::min({1.0, room.width() / Graphes::kChartSize.width(), room.height() / Graphes::kChartSize.height()});
}

bool GraphesWindowController::print()
{
    PrintSettings &s = PrintSettings::shared();
    s.setOrientation(QPageLayout::Portrait);
    s.setHorizontallyCentered(true);
    s.setVerticallyCentered(false);
    s.setMargins(20, 20, 10, 10);
    s.setScalingFactor(0.75f);
    const double fit = fitFactor();
    const Graphes *view = _myView;
    // Vectors all the way: the view draws on the printer's painter, never through a picture.
    return PrintOperation::printRenderer(
        [view, fit](QPainter &painter, const QRectF &) {
            painter.scale(fit, fit);
            view->render(painter, QRectF(QPointF(0, 0), Graphes::kChartSize));
        },
        Graphes::kChartSize * fit, _window);
}

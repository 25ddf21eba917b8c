#include "logbook/ProfilWindowController.h"

#include "logbook/Profil.h"
#include "logbook/ProfilReadout.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

ProfilWindowController::ProfilWindowController(QWidget *window, Profil *view, QLabel *textField, QObject *parent)
    : QObject(parent), _window(window), myView(view), myTextField(textField)
{
    if (myView)
        myView->installEventFilter(this);
}

bool ProfilWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // Only the type is looked at first: the view sends events while it is being destroyed.
    if (event->type() == QEvent::MouseMove && watched == myView)
        mouseMoved(static_cast<QMouseEvent *>(event)->position());
    return QObject::eventFilter(watched, event);
}

void ProfilWindowController::mouseMoved(const QPointF &position)
{
    if (!myView || !myTextField)
        return;
    // A drag that leaves the view still reports; the readout keeps its last text then.
    if (!QRectF(myView->rect()).contains(position))
        return;
    const QPointF p = Profil::viewToDevice(myView->rect()).inverted().map(position);
    int tag = 0;
    if (samplingRatePopUp && samplingRatePopUp->currentIndex() >= 0)
        tag = samplingRatePopUp->currentData().toInt();
    myTextField->setText(
        ProfilReadout::text(ProfilReadout::read(p, myView->profilData(), myView->maxDepth(), tag)));
    myTextField->repaint();
}

void ProfilWindowController::runPageLayout()
{
    PrintSettings::shared().runPageLayout(_window);
}

void ProfilWindowController::applyPrintSettings(PrintSettings &settings)
{
    settings.setOrientation(QPageLayout::Portrait);
    settings.setHorizontallyCentered(true);
    settings.setVerticallyCentered(false);
    settings.setMargins(20, 20, 10, 10);
    settings.setScalingFactor(0.75f);
}

bool ProfilWindowController::print()
{
    if (!myView)
        return false;
    applyPrintSettings(PrintSettings::shared());
    // Vectors, not a picture of the screen: the view draws itself on the printer's painter.
    QPointer<Profil> view = myView;
    return PrintOperation::printRenderer(
        [view](QPainter &painter, const QRectF &target) {
            if (view)
                view->drawProfile(painter, target);
        },
        ProfilGeometry::kViewSize, _window);
}

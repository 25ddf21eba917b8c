/*
 * Tracks the pointer with no button held, but leaves each move event unaccepted.
 */
#include "logbook/GraphProfileWindow.h"

#include <QMouseEvent>

GraphProfileWindow::GraphProfileWindow(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void GraphProfileWindow::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}

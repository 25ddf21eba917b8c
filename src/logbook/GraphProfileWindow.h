#pragma once
// The profile window: a window that asks for mouse-moved events, so the readout follows the pointer
// without a button held.

#include <QWidget>

class GraphProfileWindow : public QWidget {
    Q_OBJECT
public:
    explicit GraphProfileWindow(QWidget *parent = nullptr);

protected:
    // The controller reads the pointer from the view; the window itself does nothing with it.
    void mouseMoveEvent(QMouseEvent *event) override;
};

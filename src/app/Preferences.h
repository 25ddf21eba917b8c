#pragma once
// The preferences window. Its panes come with their own work; until then it says so.
#include <QWidget>

class Preferences : public QWidget {
    Q_OBJECT
public:
    explicit Preferences(QWidget *parent = nullptr);

    // Shows the window and brings it to the front; the sender is not examined.
    void showWindow(QObject *sender);
};

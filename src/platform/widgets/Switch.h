#pragma once
// A check box read as the platform's switch: state 1 on, 0 off; any stored non-zero code shows on.

#include <QCheckBox>

class Switch : public QCheckBox {
    Q_OBJECT
public:
    explicit Switch(const QString &title = {}, QWidget *parent = nullptr);
    // As a window file makes it.
    explicit Switch(QWidget *parent) : Switch(QString(), parent) {}
    int state() const { return isChecked() ? 1 : 0; }
    void setState(int state) { setChecked(state != 0); }
};

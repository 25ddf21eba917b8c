#pragma once
// The reminder shown at launch when "pense bete" is on; its switch is how the user sets that key.
#include <QWidget>

class QCheckBox;

class PenseBeteWindow : public QWidget {
    Q_OBJECT
public:
    explicit PenseBeteWindow(QWidget *parent = nullptr);

    QCheckBox *showAtLaunchSwitch() const { return _showAtLaunch; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCheckBox *_showAtLaunch;
};

/*
 * Shows a top-level window with a word-wrapped text and a checkbox tied both ways to one stored
 * setting: a toggle writes the key at once, and showing the window reads it back.
 */
#include "app/PenseBeteWindow.h"

#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "settings/PreferenceKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

PenseBeteWindow::PenseBeteWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("penseBeteWindow"));
    setWindowTitle(Strings::localized("Pense bete title", "Main", "error !"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(Strings::localized("Pense bete text", "Main", "error !"), this);
    text->setObjectName(QStringLiteral("penseBeteText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    _showAtLaunch = new QCheckBox(Strings::localized("Pense bete switch", "Main", "error !"), this);
    _showAtLaunch->setObjectName(QStringLiteral("penseBeteSwitch"));
    layout->addWidget(_showAtLaunch);
    connect(_showAtLaunch, &QCheckBox::toggled, this,
            [](bool on) { Defaults::standard().setBool(PreferenceKeys::penseBete, on); });
}

void PenseBeteWindow::showEvent(QShowEvent *event)
{
    // The key may have changed since the window was made.
    const QSignalBlocker blocker(_showAtLaunch);
    // setChecked emits toggled when the state changes. The blocker keeps this load from being
    // written straight back to the key it was just read from.
    _showAtLaunch->setChecked(Defaults::standard().boolForKey(PreferenceKeys::penseBete));
    QWidget::showEvent(event);
}

#include "app/Preferences.h"

#include "platform/Strings.h"

#include <QLabel>
#include <QVBoxLayout>

Preferences::Preferences(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(Strings::localized("Preferences", "Main", "error !"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(Strings::localized("Preferences coming", "Main", "error !"), this);
    label->setObjectName(QStringLiteral("placeholderLabel"));
    label->setWordWrap(true);
    layout->addWidget(label);
    resize(420, 160);
}

void Preferences::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}

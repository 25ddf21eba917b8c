/*
 * Holds the box to two states, so isChecked() alone decides state().
 */
#include "platform/widgets/Switch.h"

Switch::Switch(const QString &title, QWidget *parent) : QCheckBox(title, parent)
{
    setTristate(false);
}

#pragma once
// Drives a calculator window as a user would: type into named fields, press the button of an action.

#include <QString>
#include <QStringList>

class QColor;
class QWidget;

namespace CalculatorTestSupport {

// Each entry is "objectName=text"; the field is cleared and the text typed key by key.
void typeInto(QWidget *window, const QStringList &entries);
// Clicks the button whose window file connects it to action; fails the test when there is none.
bool press(QWidget *window, const char *action);
QString text(QWidget *window, const QString &fieldName);
QColor textColour(QWidget *window, const QString &fieldName);

} // namespace CalculatorTestSupport

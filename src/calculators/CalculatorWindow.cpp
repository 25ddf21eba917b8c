/*
 * Turns a named window file into a live window and links its buttons to slots of the controller.
 * The constructor fills an empty widget through CalculatorWindowFiles, then connects each button
 * that carries an "action" property. A click invokes the slot of that name on the controller,
 * which reads and writes its fields through the static helpers here. Those helpers accept a null
 * field.
 */
#include "calculators/CalculatorWindow.h"

#include "calculators/CalculatorWindowFiles.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/WindowFrames.h"

#include <QAbstractButton>
#include <QColor>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QWidget>

CalculatorWindow::CalculatorWindow(const QString &windowFileName, QObject *parent)
    : QObject(parent), _windowFileName(windowFileName), _window(std::make_unique<QWidget>())
{
    // Named before loading, because a uic-generated setupUi names the widget only if it has no
    // name yet.
    _window->setObjectName(windowFileName);
    if (!CalculatorWindowFiles::load(windowFileName, _window.get()))
        qWarning("No calculator window file named %s", qPrintable(windowFileName));
    // Has to follow load: findChildren sees only the buttons that already exist.
    connectActions();
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::showWindow(QObject *)
{
    WindowFrames::makeKeyAndOrderFront(_window.get());
}

void CalculatorWindow::connectActions()
{
    // The action is looked up when the button is pressed, so a subclass's slots are found.
    for (QAbstractButton *button : _window->findChildren<QAbstractButton *>()) {
        // A button without the property yields an empty array and stays unconnected.
        const QByteArray action = button->property("action").toByteArray();
        if (action.isEmpty())
            continue;
        // The name is captured by value since it must outlive the loop; passing this as context
        // ends the connection with the controller.
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            if (!QMetaObject::invokeMethod(this, action.constData()))
                qWarning("Calculator action %s not found", action.constData());
        });
    }
}

double CalculatorWindow::doubleValue(const QLineEdit *field)
{
    return field ? Numbers::typedDoubleValue(field->text()) : 0.0;
}

void CalculatorWindow::setStringValue(QLineEdit *field, const QString &text)
{
    if (!field)
        return;
    field->setText(text);
    // setText leaves the cursor at the end, which would scroll a long result to its tail.
    field->setCursorPosition(0);
}

void CalculatorWindow::setTextColor(QLineEdit *field, const QColor &colour)
{
    if (!field)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, colour);
    field->setPalette(palette);
}

void CalculatorWindow::setOrdinaryTextColor(QLineEdit *field)
{
    if (!field)
        return;
    // A palette that sets no role inherits every one of them from the window again.
    field->setPalette(QPalette());
}

QString CalculatorWindow::localizedFormat(const char *key, const char *table, std::initializer_list<FormatArg> args)
{
    return TextFormat::format(Strings::localized(key, table, "error !"), args);
}

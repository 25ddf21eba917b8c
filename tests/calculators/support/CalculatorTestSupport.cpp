/*
 * Finds a calculator's widgets by object name, or by the "action" property of a button, and works
 * them with QTest's simulated keys and clicks. A missing field stops the program when typed into,
 * reads as a marker text, and has an invalid colour; a missing button makes press() return false,
 * which callers check.
 */
#include "CalculatorTestSupport.h"

#include <QAbstractButton>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

namespace CalculatorTestSupport {

void typeInto(QWidget *window, const QStringList &entries)
{
    for (const QString &entry : entries) {
        // Splits at the first equals sign: "altitude_inField=5" gives the name altitude_inField
        // and the text 5. Later equals signs stay in the text.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        auto *field = window->findChild<QLineEdit *>(name);
        if (!field)
            qFatal("no field %s", qPrintable(name));
        field->clear();
        QTest::keyClicks(field, entry.section(QLatin1Char('='), 1));
    }
}

bool press(QWidget *window, const char *action)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->property("action").toByteArray() == action) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

QString text(QWidget *window, const QString &fieldName)
{
    const auto *field = window->findChild<QLineEdit *>(fieldName);
    return field ? field->text() : QStringLiteral("<no field %1>").arg(fieldName);
}

QColor textColour(QWidget *window, const QString &fieldName)
{
    const auto *field = window->findChild<QLineEdit *>(fieldName);
    return field ? field->palette().color(QPalette::Text) : QColor();
}

} // namespace CalculatorTestSupport

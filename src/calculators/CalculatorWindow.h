#pragma once
// What every calculator controller does alike: its window, made from a window file by name and
// kept until the controller goes; outlets found by object name, each left null when the window
// file does not have it; buttons connected to the action their window file names.

#include "platform/TextFormat.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>

class QColor;
class QLineEdit;


class CalculatorWindow : public QObject {
    Q_OBJECT
public:
    explicit CalculatorWindow(const QString &windowFileName, QObject *parent = nullptr);
    ~CalculatorWindow() override;

    QWidget *window() const { return _window.get(); }
    const QString &windowFileName() const { return _windowFileName; }

    // Brings the window to the front with whatever it last showed.
    void showWindow(QObject *sender = nullptr);

protected:
    template <typename T> T *outlet(const char *name) const
    {
        return _window->findChild<T *>(QString::fromLatin1(name));
    }

    // A missing outlet reads as 0 and takes no text, as the window file leaves it out on purpose.
    // A typed decimal comma reads as the decimal point.
    static double doubleValue(const QLineEdit *field);
    static void setStringValue(QLineEdit *field, const QString &text);
    static void setTextColor(QLineEdit *field, const QColor &colour);
    // Back to the window's own text colour, where the platform drew black: it follows the theme.
    static void setOrdinaryTextColor(QLineEdit *field);

    // The table's format for key (fallback "error !") filled with args.
    static QString localizedFormat(const char *key, const char *table, std::initializer_list<FormatArg> args);

private:
    void connectActions();

    QString _windowFileName;
    std::unique_ptr<QWidget> _window;
};

/*
 * Shows modal messages and returns the index of the chosen button, or answers them without a
 * window when a test or a windowless program requires it. run(), confirm() and inform() all end in
 * show(), which tries a queued answer, then the default answer, then the last button if there is
 * no widget application, and only then opens a box. Each of these paths records the alert in one
 * process-wide state, which also holds the queue and the beep count.
 */
#include "platform/Alert.h"

#include "platform/Strings.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <deque>

namespace {
struct AlertTestState {
    std::deque<int> answers;
    int defaultAnswer = -1;
    QList<Alert::Shown> history;
    int beeps = 0;
};

AlertTestState &state()
{
    // Built on first use, so it is ready even for a call made during static initialization.
    static AlertTestState s;
    return s;
}
} // namespace

void Alert::beep()
{
    // Counted before the check for an application, so beepCount() also works where nothing sounds.
    ++state().beeps;
    // Without a widget application (command-line tools, guiless tests) there is no one to hear it.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

QString Alert::displayText(const QString &message)
{
    QString text = message;
    // The pair must go first: "a\r\nb" becomes "a\nb", while replacing single "\r" first would
    // give two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int Alert::run(const QString &message, const QStringList &buttons, const QString &informativeText,
               QWidget *parent)
{
    return show(false, message, buttons, informativeText, parent);
}

void Alert::inform(const QString &message, const QString &informativeText, QWidget *parent)
{
    show(true, message, {}, informativeText, parent);
}

int Alert::show(bool information, const QString &message, const QStringList &buttons,
                const QString &informativeText, QWidget *parent)
{
    // There is at least one title from here on, which the clamp, first() and last() below depend
    // on.
    const QStringList titles = buttons.isEmpty() ? QStringList{Strings::localized("OK", "Main", "OK")} : buttons;
    // A success told is no failure: only warnings sound.
    if (!information)
        beep();
    Shown shown{message, titles, informativeText, -1, information};

    auto &s = state();
    if (!s.answers.empty() || s.defaultAnswer >= 0) {
        int answer = s.defaultAnswer;
        // A queued answer wins over the default and is used up by one alert, an inform() included.
        if (!s.answers.empty()) {
            answer = s.answers.front();
            s.answers.pop_front();
        }
        // An index out of range is pulled to the nearest button: with two buttons, 5 becomes 1 and
        // -1 becomes 0.
        shown.answer = std::clamp(answer, 0, int(titles.size()) - 1);
        s.history.append(shown);
        return shown.answer;
    }

    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // No one can answer: take the button that backs out rather than the one that confirms.
        qWarning("Alert with no window system: %s", qPrintable(displayText(message)));
        // For "Delete" and "Cancel" this is 1, so confirm() returns false; with a single button it
        // is 0, the same as pressing it.
        shown.answer = int(titles.size()) - 1;
        s.history.append(shown);
        return shown.answer;
    }
    QMessageBox box(parent);
    box.setIcon(information ? QMessageBox::Information : QMessageBox::Warning);
    box.setWindowTitle(QApplication::applicationName());
    // Messages come from string tables and records; never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(message));
    if (!informativeText.isEmpty())
        box.setInformativeText(displayText(informativeText));
    QList<QPushButton *> pushButtons;
    for (const QString &title : titles)
        pushButtons.append(box.addButton(title, QMessageBox::ActionRole));
    // Return presses the first button and Escape the last; all have the same role, so both are
    // named explicitly.
    box.setDefaultButton(pushButtons.first());
    // The last button is the one that backs out (Cancel, No, Don't Save ... Cancel).
    box.setEscapeButton(pushButtons.last());
    box.exec();
    // The index is looked up in the list because exec() returns no usable button number for custom
    // buttons. A null clicked button gives -1, which the next lines turn into the last button.
    shown.answer = int(pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
    if (shown.answer < 0)
        shown.answer = int(titles.size()) - 1;
    // Logged after the box has closed, so an alert still on screen is not yet in history(), and
    // the text is kept as passed, before displayText().
    s.history.append(shown);
    return shown.answer;
}

bool Alert::confirm(const QString &message, const QStringList &buttons, const QString &informativeText,
                    QWidget *parent)
{
    return run(message, buttons, informativeText, parent) == 0;
}

void Alert::enqueueAnswer(int buttonIndex) { state().answers.push_back(buttonIndex); }
int Alert::pendingAnswers() { return int(state().answers.size()); }
void Alert::clearAnswers() { state().answers.clear(); }
// Any negative value turns the default off, since show() tests for 0 or more.
void Alert::setDefaultAnswerForTesting(int buttonIndex) { state().defaultAnswer = buttonIndex; }
QList<Alert::Shown> Alert::history() { return state().history; }
void Alert::clearHistory()
{
    // Resets the beep count too, but leaves queued answers and the default answer in place.
    state().history.clear();
    state().beeps = 0;
}
int Alert::beepCount() { return state().beeps; }

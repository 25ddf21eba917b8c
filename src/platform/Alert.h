#pragma once
// The beep and the modal message with named buttons that every failure and confirmation uses.
// The first button is the one that confirms; the answer is the index of the button pressed.

#include <QString>
#include <QStringList>

class QWidget;

class Alert {
public:
    // Beeps, then shows message (leading or inner "\r" become line breaks) with buttons, first
    // button default, and waits. Returns the index of the button pressed (0 = first).
    // With no button given, one "OK" button is shown.
    static int run(const QString &message, const QStringList &buttons = {},
                   const QString &informativeText = {}, QWidget *parent = nullptr);
    // run() == 0, for the usual "only the first button confirms".
    static bool confirm(const QString &message, const QStringList &buttons,
                        const QString &informativeText = {}, QWidget *parent = nullptr);
    // A message that reports a success or a fact: the information icon, one "OK" button, no beep.
    static void inform(const QString &message, const QString &informativeText = {}, QWidget *parent = nullptr);
    static void beep();

    // The text as it shows: every "\r" (and "\r\n") turned into "\n".
    static QString displayText(const QString &message);

    // Test hooks: queued answers are taken, first in first out, by the next alerts instead of
    // waiting for a person; every alert shown is logged, answered or not.
    struct Shown {
        QString message;
        QStringList buttons;
        QString informativeText;
        int answer = -1;
        bool information = false;   // shown by inform()
    };
    static void enqueueAnswer(int buttonIndex);
    static int pendingAnswers();
    static void clearAnswers();
    // When set, alerts with no queued answer take this one instead of blocking (tests that do not
    // care). -1 turns it off.
    static void setDefaultAnswerForTesting(int buttonIndex);
    static QList<Shown> history();
    static void clearHistory();
    static int beepCount();

private:
    static int show(bool information, const QString &message, const QStringList &buttons,
                    const QString &informativeText, QWidget *parent);
};

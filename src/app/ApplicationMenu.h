#pragma once
// The application menu, built once for every document and tool window (Linux has no global menu bar).
#include <QList>

class MyDocumentController;
class QMenuBar;
class QWidget;

class ApplicationMenu {
public:
    // A menu item that sends an opener of the menu target; shown disabled until that opener exists.
    struct Opener {
        const char *slot;   // AppDelegate slot taking the sender
        const char *key;    // its text in the string table "Main"
    };
    static const QList<Opener> &listEditorOpeners();
    static const QList<Opener> &calculatorOpeners();

    // The menu bar for one window; actions on "the document" act on the document owning that window.
    static QMenuBar *build(MyDocumentController *controller, QWidget *window);
};

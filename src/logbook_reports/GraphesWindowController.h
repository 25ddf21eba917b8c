#pragma once
// The chart window: the chart view, its page set-up and its printing.

#include <QPointer>

class Graphes;
class QMainWindow;
class QWidget;

class GraphesWindowController {
public:
    GraphesWindowController();
    ~GraphesWindowController();

    QMainWindow *window() const { return _window; }
    Graphes *myView() const { return _myView; }

    void runPageLayout();
    // Portrait, centred horizontally, margins 20, 20, 10, 10 and scaling 0.75 on the shared settings,
    // which keep them; a chart wider than the page is drawn smaller still, so that none of it is cut.
    bool print();
    // The extra factor that fits the chart at 0.75 into the printable area of the shared settings.
    static double fitFactor();

    GraphesWindowController(const GraphesWindowController &) = delete;
    GraphesWindowController &operator=(const GraphesWindowController &) = delete;

private:
    QPointer<QMainWindow> _window;
    Graphes *_myView = nullptr;
};

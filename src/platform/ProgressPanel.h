#pragma once
// The progress window of long work (a print, an export, an import): it shows only once the work has run
// for about a second, with a bar and a Cancel button, and stands application-modal over every window
// while it shows, so that no action of the document can start again inside the work it is doing.

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

class ProgressPanel {
public:
    ProgressPanel(const QString &label, QWidget *parent = nullptr);
    // Closes the window; it must go before any message about the work's end is shown.
    ~ProgressPanel();
    ProgressPanel(const ProgressPanel &) = delete;
    ProgressPanel &operator=(const ProgressPanel &) = delete;

    // How far the work is; false once the user has pressed Cancel (the work then stops and says so).
    bool update(qint64 done, qint64 total);
    bool wasCancelled() const { return _cancelled; }
    // The same as a callback, for work that reports through one.
    std::function<bool(qint64 done, qint64 total)> callback();

    // Test hook: the next panel is cancelled at its given update (1: the first), as if the user had pressed
    // Cancel then; 0 turns it off.
    static void cancelAtUpdateForTesting(int update);

private:
    std::unique_ptr<QProgressDialog> _dialog;
    bool _cancelled = false;
    int _updates = 0;
    int _cancelAt = 0;
};

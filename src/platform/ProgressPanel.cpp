#include "platform/ProgressPanel.h"

#include "platform/Strings.h"

#include <QProgressDialog>

#include <algorithm>

namespace {
int gCancelAt = 0;
constexpr int kSteps = 1000;
} // namespace

ProgressPanel::ProgressPanel(const QString &label, QWidget *parent)
    : _dialog(std::make_unique<QProgressDialog>(label, Strings::localized("Cancel", "Main", "Cancel"), 0, kSteps,
                                                parent)),
      _cancelAt(gCancelAt)
{
    gCancelAt = 0;
    _dialog->setWindowTitle(label);
    _dialog->setWindowModality(Qt::ApplicationModal);
    _dialog->setMinimumDuration(1000);
    _dialog->setAutoClose(false);
    _dialog->setAutoReset(false);
    _dialog->setValue(0);
}

ProgressPanel::~ProgressPanel() = default;

bool ProgressPanel::update(qint64 done, qint64 total)
{
    if (_cancelled)
        return false;
    if (_cancelAt > 0 && ++_updates >= _cancelAt) {
        _cancelled = true;
        return false;
    }
    const qint64 step = total <= 0 || done >= total ? kSteps : done * kSteps / std::max<qint64>(total, 1);
    if (step != _dialog->value())
        _dialog->setValue(int(step));
    // Once the window shows, setValue delivers the pending events, a press on Cancel among them.
    _cancelled = _dialog->wasCanceled();
    return !_cancelled;
}

std::function<bool(qint64, qint64)> ProgressPanel::callback()
{
    return [this](qint64 done, qint64 total) { return update(done, total); };
}

void ProgressPanel::cancelAtUpdateForTesting(int update) { gCancelAt = update; }

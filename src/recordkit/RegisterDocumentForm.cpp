// The register pattern: the form controls several registers share.
#include "recordkit/RegisterDocument.h"

#include "platform/Clock.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TickSlider.h"

#include <QAbstractButton>
#include <QMainWindow>

void RegisterDocument::setUpRatingSlider(const char *name)
{
    auto *s = control<TickSlider>(name);
    if (!s)
        return;
    // Range and marks are set before the signal is connected, so a value changed by this setup
    // triggers no refresh. Six marks over 0 to 5 put one on each whole rating.
    s->setRange(0, 5);
    s->setNumberOfTickMarks(6);
    s->setAllowsTickMarkValuesOnly(true);
    connect(s, &QSlider::valueChanged, this, [this] { refreshForm(); });
}

void RegisterDocument::connectDateReset(const char *button, const char *dateField)
{
    auto *b = editWindow() ? editWindow()->findChild<QAbstractButton *>(QString::fromLatin1(button)) : nullptr;
    if (!b)
        return;
    const QString field = QString::fromLatin1(dateField);
    // The field name is captured as a copy, and the picker is looked up at each click; without a
    // form or a matching date picker the click does nothing.
    connect(b, &QAbstractButton::clicked, this, [this, field] {
        if (auto *picker = form() ? qobject_cast<DatePicker *>(form()->control(field)) : nullptr)
            picker->setDateValue(Clock::now());
    });
}

// Any bytes imported as UDDF: dives or a reason, never a crash, a hang or undefined behaviour, and every dive
// read goes through the form's steps as an imported dive does.
#include "logbook_reports/UddfReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ImportResult read = UddfReader::read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (read.dives.isEmpty() == !read.error)
        __builtin_trap();   // exactly one of the two
    for (const ImportedDive &dive : read.dives) {
        DiveForm form = DiveFormLogic::blankForm(NewDiveDefaults(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QString());
        ImportedDiveForm::apply(dive, form);
        const Plongee record = DiveFormLogic::formToRecord(form);
        if (!record.profilProfondeur || record.profilProfondeur->isEmpty())
            __builtin_trap();   // the form never leaves a dive without its samples
    }
    return 0;
}

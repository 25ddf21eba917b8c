#include "platform/FilePanel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
FilePanel::OpenHandler &openHandler()
{
    static FilePanel::OpenHandler h;
    return h;
}
FilePanel::SaveHandler &saveHandler()
{
    static FilePanel::SaveHandler h;
    return h;
}

QString filterFor(const QString &typeName, const QString &extension)
{
    // A type name may hold the characters the filter syntax uses; keep them out of the pattern.
    QString label = typeName;
    label.replace(QLatin1Char('('), QLatin1Char('['));
    label.replace(QLatin1Char(')'), QLatin1Char(']'));
    return QStringLiteral("%1 (*.%2)").arg(label, extension);
}
} // namespace

QStringList FilePanel::runOpenPanel(QWidget *parent, const QString &title, const QStringList &filters,
                                    bool allowsMultipleSelection)
{
    if (openHandler())
        return openHandler()(title, filters);
    const QString joined = filters.join(QStringLiteral(";;"));
    if (allowsMultipleSelection)
        return QFileDialog::getOpenFileNames(parent, title, QString(), joined);
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), joined);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

std::optional<FilePanel::SaveAnswer> FilePanel::runSavePanel(QWidget *parent, const SaveRequest &request)
{
    if (saveHandler())
        return saveHandler()(request);

    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    QStringList filters;
    for (qsizetype i = 0; i < request.typeNames.size(); ++i)
        filters.append(filterFor(request.typeNames[i], request.extensions.value(i)));
    dialog.setNameFilters(filters);
    const qsizetype selected = std::max<qsizetype>(0, request.typeNames.indexOf(request.selectedType));
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.value(selected));
    dialog.selectFile(request.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;

    const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
    SaveAnswer answer{dialog.selectedFiles().constFirst(), request.typeNames.value(chosen)};
    const QString extension = request.extensions.value(chosen);
    if (!extension.isEmpty() && QFileInfo(answer.path).suffix().isEmpty())
        answer.path += QLatin1Char('.') + extension;
    return answer;
}

void FilePanel::setOpenHandler(OpenHandler handler) { openHandler() = std::move(handler); }
void FilePanel::setSaveHandler(SaveHandler handler) { saveHandler() = std::move(handler); }

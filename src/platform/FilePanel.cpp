#include "platform/FilePanel.h"

#include "platform/Alert.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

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

// A name that does not end in the type's extension gets it ("Red Sea 2024.05" would otherwise be a
// file the Open panel and the file's type never recognise).
QString withExtension(const QString &path, const QString &extension)
{
    if (extension.isEmpty() || QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + extension;
}

bool confirmReplacing(const QString &path, QWidget *parent)
{
    const QFileInfo info(path);
    return Alert::confirm(TextFormat::format(Strings::localized("Replace existing file?", "Main",
                                                                "“%@” already exists. Do you want to replace it?"),
                                             {info.fileName()}),
                          {Strings::localized("Replace", "Main", "Replace"), Strings::localized("Cancel", "Main", "Cancel")},
                          TextFormat::format(Strings::localized("Replacing overwrites", "Main",
                                                                "A file with that name already exists in “%@”. "
                                                                "Replacing it will overwrite its contents."),
                                             {info.absolutePath()}),
                          parent);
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
    // The panel's own question would be about the name as typed, before its extension is added: the
    // question is asked here, about the file that will be written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
        SaveAnswer answer{withExtension(dialog.selectedFiles().constFirst(), request.extensions.value(chosen)),
                          request.typeNames.value(chosen)};
        if (!QFileInfo::exists(answer.path) || confirmReplacing(answer.path, &dialog))
            return answer;
        // Not replaced: back to the panel with the name as the user left it.
    }
}

void FilePanel::setOpenHandler(OpenHandler handler) { openHandler() = std::move(handler); }
void FilePanel::setSaveHandler(SaveHandler handler) { saveHandler() = std::move(handler); }

#pragma once
// The Open and Save panels. Tests (and any caller without a person) can answer them through a
// handler instead of the modal dialog.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

class FilePanel {
public:
    struct SaveRequest {
        QString title;
        QString directory;
        QString suggestedName;       // without folder
        QStringList typeNames;       // offered types, first is preselected
        QStringList extensions;      // one per type name, without the dot
        QString selectedType;
    };
    struct SaveAnswer {
        QString path;
        QString typeName;
    };

    // filters in the QFileDialog form ("Notes (*.txt)"). Empty when cancelled.
    static QStringList runOpenPanel(QWidget *parent, const QString &title, const QStringList &filters,
                                    bool allowsMultipleSelection = false);
    // The chosen path ends in the chosen type's extension (added when the name ends otherwise), and
    // the user has agreed to replace the file at that path when one is there.
    static std::optional<SaveAnswer> runSavePanel(QWidget *parent, const SaveRequest &request);

    using OpenHandler = std::function<QStringList(const QString &title, const QStringList &filters)>;
    using SaveHandler = std::function<std::optional<SaveAnswer>(const SaveRequest &request)>;
    // An empty handler restores the real panels.
    static void setOpenHandler(OpenHandler handler);
    static void setSaveHandler(SaveHandler handler);
};

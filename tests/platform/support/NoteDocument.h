#pragma once
// A small document type for the platform tests: a list of notes in a text file, with a toolbar,
// an export type and a window, so that the document architecture can be driven end to end.

#include "platform/Document.h"
#include "platform/KeyValue.h"
#include "platform/Toolbar.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <QMainWindow>
#include <QTableView>
class RecordTableModel;

struct Note {
    QString title;
    qint32 priority = 0;
    double weight = 0;
    QDateTime when;
    friend bool operator==(const Note &, const Note &) = default;
};

const KeyValue<Note> &noteKeys();

class NoteDocument : public Document, public ToolbarDelegate {
    Q_OBJECT
public:
    static inline const QString kTypeName = QStringLiteral("Notes");
    static inline const QString kExportType = QStringLiteral("Export Notes CSV");
    static inline const QString kToolbarId = QStringLiteral("notesToolbar");
    static void registerType();   // declares the type on the shared controller

    explicit NoteDocument(QObject *parent = nullptr);

    bool loadDataRepresentation(const QByteArray &data, const QString &typeName) override;
    std::optional<QByteArray> dataRepresentationOfType(const QString &typeName) override;
    QString windowNibName() const override { return QStringLiteral("Notes"); }
    void makeWindowControllers() override;
    void windowControllerDidLoadNib() override;

    std::unique_ptr<ToolbarItem> toolbarItemForIdentifier(Toolbar *toolbar, const QString &itemIdentifier,
                                                          bool willBeInserted) override;
    QStringList toolbarAllowedItemIdentifiers(Toolbar *toolbar) override;
    QStringList toolbarDefaultItemIdentifiers(Toolbar *toolbar) override;
    bool validateToolbarItem(ToolbarItem *item) override;

    void addNote(const Note &note);
    void deleteLast();
    QList<Note> &notes() { return _notes; }

    QMainWindow *window() const { return _window; }
    Toolbar *toolbar() const { return _toolbar; }
    QTableView *tableView() const { return _table; }
    RecordTableModel *tableModel() const { return _model; }

private:
    QList<Note> _notes;
    QPointer<QMainWindow> _window;
    QPointer<QTableView> _table;
    Toolbar *_toolbar = nullptr;
    RecordTableModel *_model = nullptr;
};

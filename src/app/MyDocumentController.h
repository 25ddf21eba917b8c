#pragma once
// The application's document controller: the ten document types and their New actions, the
// launch-time choice of the first document, the reminder window and the preferences window.
#include "platform/DocumentController.h"

#include <QPointer>
#include <QString>

#include <memory>

class Preferences;
class QWidget;

class MyDocumentController : public DocumentController {
    Q_OBJECT
public:
    // Stable ids of the ten types. Type names may be localized texts that fall back to the same
    // "error !", so a type is always found by its id.
#define LUMARE_DOCUMENT_TYPE(constant, id, ...) static inline const QString constant = QStringLiteral(id);
#include "app/DocumentTypes.def"
#undef LUMARE_DOCUMENT_TYPE

    explicit MyDocumentController(QObject *parent = nullptr);
    ~MyDocumentController() override;

    // Registers the preference defaults and loads the reference lists; runs once per process,
    // before the first controller exists.
    static void initialize();

    // The name set by a New action or the launch, otherwise the first declared type (the logbook).
    QString defaultType() const override;
    void setDefaultType(const QString &typeName) override;
    bool hasDefaultType() const { return !_defaultType.isNull(); }
    Document *makeUntitledDocumentOfType(const QString &typeName, QString *error = nullptr) override;

    // Launch with nothing to open: the reminder when "pense bete" is on, then the most recent
    // document, or a new logbook when there is none or it cannot be opened.
    bool applicationOpenUntitledFile() override;
    // Opens the files named at launch, or makes the launch-time choice when none is named. With no
    // global menu bar a launch must end with a window, so when none of the files opens a new
    // logbook does.
    void openAtLaunch(const QStringList &paths);

    QWidget *penseBeteWindow();
    // The preferences window, once it has been opened.
    Preferences *preferences() const;

    // One row of the table of document types, for the menu and the packaging.
    struct TypeEntry {
        QString id;
        QString extension;
        QString mimeType;
        QString icon;            // the icon's name in the desktop's icon theme
        const char *newAction;   // the New action's slot
        const char *newMenuKey;  // its text in the string table "Menu"
    };
    static const QList<TypeEntry> &typeTable();

    // Opens one untitled document of the type with this id and displays it.
    Document *newDocumentWithTypeId(const QString &typeId);

public slots:
    void newCarnetDocumentMenuAction(QObject *sender = nullptr);
    void newDocumentDocumentMenuAction(QObject *sender = nullptr);
    void newMaterielDocumentMenuAction(QObject *sender = nullptr);
    void newRebreatherDocumentMenuAction(QObject *sender = nullptr);
    void newConsommablesDocumentMenuAction(QObject *sender = nullptr);
    void newCompresseurDocumentMenuAction(QObject *sender = nullptr);
    void newEpavesDocumentMenuAction(QObject *sender = nullptr);
    void newBudgetDocumentMenuAction(QObject *sender = nullptr);
    void newEntrepriseDocumentMenuAction(QObject *sender = nullptr);
    void newStructureDocumentMenuAction(QObject *sender = nullptr);

    void showPreferencePanel(QObject *sender = nullptr);
    void showPenseBeteWindow(QObject *sender = nullptr);

private:
    void declareDocumentTypes();

    QString _defaultType;     // null: none set
    QString _defaultTypeId;   // the id the set name was chosen for
    std::unique_ptr<QWidget> _penseBeteWindow;
};

/*
 * Sets up the document types, makes new documents of a chosen type and decides what opens when the
 * program starts. The types come from one table, DocumentTypes.def, expanded here into the menu
 * entries, the type declarations and one creation method per type, so the three cannot drift
 * apart. A new document of a given type passes through a temporary default type and id, which
 * makeUntitledDocumentOfType reads and newDocumentWithTypeId clears afterwards.
 */
#include "app/MyDocumentController.h"

#include "app/ApplicationMenu.h"
#include "app/PenseBeteWindow.h"
#include "app/Preferences.h"
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/RepEpaves.h"
#include "logbook/Carnet.h"
#include "logbook_reports/CarnetExchange.h"
#include "logbook_reports/CarnetReports.h"
#include "platform/Defaults.h"
#include "platform/ToolWindows.h"
#include "platform/WindowFrames.h"
#include "registers/DiversDocuments.h"
#include "registers/InvConso.h"
#include "registers/InvMateriel.h"
#include "registers/MaintComp.h"
#include "registers/PreviBudget.h"
#include "registers/RebreatherServ.h"
#include "settings/PreferenceDefaults.h"
#include "settings/PreferenceKeys.h"
#include "settings/ReferenceLists.h"

#include <QWidget>

namespace {

template <typename D>
std::function<std::unique_ptr<Document>()> factoryOf()
{
    return [] { return std::unique_ptr<Document>(std::make_unique<D>()); };
}

// A logbook gets its reports attached before anyone receives it, so one made through this factory
// is never without them.
template <>
std::function<std::unique_ptr<Document>()> factoryOf<Carnet>()
{
    return [] {
        auto carnet = std::make_unique<Carnet>();
        CarnetReports::attach(*carnet);
        return std::unique_ptr<Document>(std::move(carnet));
    };
}

// Carnet names its type through another static method, hence the specialization below.
template <typename D>
QString typeNameOf()
{
    return D::documentTypeName();
}

template <>
QString typeNameOf<Carnet>()
{
    return Carnet::typeName();
}

// The logbook alone is also written as its exports.
template <typename D>
QList<SaveType> extraSaveTypesOf()
{
    return {};
}

template <>
QList<SaveType> extraSaveTypesOf<Carnet>()
{
    return CarnetExchange::exportSaveTypes();
}

} // namespace

MyDocumentController::MyDocumentController(QObject *parent) : DocumentController(parent)
{
    initialize();
    declareDocumentTypes();
    // The factory keeps this controller's pointer and gives each window a menu bar of its own.
    setMenuBarFactory([this](QWidget *window) { return ApplicationMenu::build(this, window); });
}

MyDocumentController::~MyDocumentController() = default;

void MyDocumentController::initialize()
{
    // The flag is shared by all controllers of the process: a second one, in a test for instance,
    // neither loads the lists nor registers the defaults again.
    static bool done = false;
    if (done)
        return;
    done = true;
    ReferenceLists::loadAtStartup();
    PreferenceDefaults::registerDefaults();
}

const QList<MyDocumentController::TypeEntry> &MyDocumentController::typeTable()
{
    // The stringized newAction is the slot name the New document menu invokes. The same table
    // generates the method of that name further down, so both always match.
    static const QList<TypeEntry> table = {
#define LUMARE_DOCUMENT_TYPE(constant, id, documentClass, extension, mimeType, icon, newAction, newMenuKey, ...) \
    {constant, QStringLiteral(extension), QStringLiteral(mimeType), QStringLiteral(icon), #newAction, newMenuKey},
#include "app/DocumentTypes.def"
#undef LUMARE_DOCUMENT_TYPE
    };
    return table;
}

void MyDocumentController::declareDocumentTypes()
{
#define LUMARE_DOCUMENT_TYPE(constant, id, documentClass, extension, ...) \
    addDocumentType({constant, typeNameOf<documentClass>(), {QStringLiteral(extension)}, {}, \
                     factoryOf<documentClass>(), extraSaveTypesOf<documentClass>()});
#include "app/DocumentTypes.def"
#undef LUMARE_DOCUMENT_TYPE
}

QString MyDocumentController::defaultType() const
{
    // Tests for null, not empty: only a null name means that no override is set.
    return _defaultType.isNull() ? DocumentController::defaultType() : _defaultType;
}

void MyDocumentController::setDefaultType(const QString &typeName)
{
    // A null name ends the override and clears the id with it. Any other name leaves the id alone,
    // so the caller sets it afterwards.
    _defaultType = typeName;
    if (typeName.isNull())
        _defaultTypeId.clear();
}

Document *MyDocumentController::makeUntitledDocumentOfType(const QString &typeName, QString *error)
{
    // The id picks the exact type, which a name alone could not do if two types shared it. Without
    // an id, or when the name asked for is not that type's, the base class chooses by name.
    const DocumentType *type = _defaultTypeId.isEmpty() ? nullptr : typeForId(_defaultTypeId);
    if (!type || type->name != typeName || !type->factory)
        return DocumentController::makeUntitledDocumentOfType(typeName, error);
    return makeDocumentOfType(*type, typeName, error);
}

Document *MyDocumentController::newDocumentWithTypeId(const QString &typeId)
{
    const DocumentType *type = typeForId(typeId);
    if (!type)
        return nullptr;
    // The order matters: name, id, open, reset. The base class asks for the default type while
    // opening, and the reset clears both, so the next plain New gets the usual type again. An
    // unknown id returns null before anything is changed.
    setDefaultType(type->name);
    _defaultTypeId = typeId;
    Document *document = openUntitledDocumentAndDisplay(true);
    setDefaultType(QString());
    return document;
}

#define LUMARE_DOCUMENT_TYPE(constant, id, documentClass, extension, mimeType, icon, newAction, ...) \
    void MyDocumentController::newAction(QObject *) { newDocumentWithTypeId(constant); }
#include "app/DocumentTypes.def"
#undef LUMARE_DOCUMENT_TYPE

bool MyDocumentController::applicationOpenUntitledFile()
{
    if (Defaults::standard().boolForKey(PreferenceKeys::penseBete))
        showPenseBeteWindow(this);
    const QStringList recent = recentDocumentPaths();
    // An unreadable most recent file has been reported by the open itself; the user still gets
    // a logbook to work in rather than an application with no window.
    if (recent.isEmpty() || !openDocumentWithContentsOfFile(recent.constFirst(), true))
        newDocumentWithTypeId(carnetId);
    return true;
}

void MyDocumentController::openAtLaunch(const QStringList &paths)
{
    openFilesFromCommandLine(paths);
    // Covers both no paths given and paths that all failed to open: with no document, a new
    // logbook is made.
    if (documents().isEmpty())
        newDocumentWithTypeId(carnetId);
}

QWidget *MyDocumentController::penseBeteWindow()
{
    // Made on first use and kept by the controller, so the menu bar is installed only once.
    if (!_penseBeteWindow) {
        _penseBeteWindow = std::make_unique<PenseBeteWindow>();
        installMenuBar(_penseBeteWindow.get());
    }
    return _penseBeteWindow.get();
}

void MyDocumentController::showPenseBeteWindow(QObject *)
{
    QWidget *window = penseBeteWindow();
    WindowFrames::makeKeyAndOrderFront(window);
}

// A tool window: made on first use with the application's menu, its frame kept under its name.
void MyDocumentController::showPreferencePanel(QObject *)
{
    // The cast holds because the window kept under this name is the one made by the factory here;
    // no other window may use the name.
    auto *window = static_cast<Preferences *>(
        ToolWindows::window(Preferences::windowFileName(), [] { return new Preferences; }));
    window->showWindow(this);
}

Preferences *MyDocumentController::preferences() const
{
    // Only looks up the panel, without passing a factory, so asking for it does not create it.
    return static_cast<Preferences *>(ToolWindows::existing(Preferences::windowFileName()));
}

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

std::function<std::unique_ptr<Document>()> carnetFactory()
{
    return [] {
        auto carnet = std::make_unique<Carnet>();
        CarnetExchange::attach(*carnet);
        return std::unique_ptr<Document>(std::move(carnet));
    };
}

} // namespace

MyDocumentController::MyDocumentController(QObject *parent) : DocumentController(parent)
{
    initialize();
    declareDocumentTypes();
    setMenuBarFactory([this](QWidget *window) { return ApplicationMenu::build(this, window); });
}

MyDocumentController::~MyDocumentController() = default;

void MyDocumentController::initialize()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ReferenceLists::loadAtStartup();
    PreferenceDefaults::registerDefaults();
    CarnetExchange::installExportWriter();
    CarnetReports::install();
}

void MyDocumentController::declareDocumentTypes()
{
    // The first declared type is the one the plain New command and the launch fall back to.
    addDocumentType({carnetId, Carnet::typeName(), {QStringLiteral("carnet")}, {}, carnetFactory(),
                     CarnetExchange::exportSaveTypes()});
    addDocumentType({diversDocumentsId, DiversDocuments::documentTypeName(), {QStringLiteral("divdocs")}, {},
                     factoryOf<DiversDocuments>(), {}});
    addDocumentType({materielId, InvMateriel::documentTypeName(), {QStringLiteral("materiel")}, {},
                     factoryOf<InvMateriel>(), {}});
    addDocumentType({rebreatherId, RebreatherServ::documentTypeName(), {QStringLiteral("rebreather")}, {},
                     factoryOf<RebreatherServ>(), {}});
    addDocumentType({consommablesId, InvConso::documentTypeName(), {QStringLiteral("consommables")}, {},
                     factoryOf<InvConso>(), {}});
    addDocumentType({compresseurId, MaintComp::documentTypeName(), {QStringLiteral("compresseur")}, {},
                     factoryOf<MaintComp>(), {}});
    addDocumentType({epavesId, RepEpaves::documentTypeName(), {QStringLiteral("epaves")}, {},
                     factoryOf<RepEpaves>(), {}});
    addDocumentType({budgetId, PreviBudget::documentTypeName(), {QStringLiteral("budget")}, {},
                     factoryOf<PreviBudget>(), {}});
    addDocumentType({entreprisesId, AdressesEts::documentTypeName(), {QStringLiteral("entreprises")}, {},
                     factoryOf<AdressesEts>(), {}});
    addDocumentType({structuresId, AdressesStruct::documentTypeName(), {QStringLiteral("structures")}, {},
                     factoryOf<AdressesStruct>(), {}});
}

QString MyDocumentController::defaultType() const
{
    return _defaultType.isNull() ? DocumentController::defaultType() : _defaultType;
}

void MyDocumentController::setDefaultType(const QString &typeName)
{
    _defaultType = typeName;
    if (typeName.isNull())
        _defaultTypeId.clear();
}

Document *MyDocumentController::makeUntitledDocumentOfType(const QString &typeName, QString *error)
{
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
    setDefaultType(type->name);
    _defaultTypeId = typeId;
    Document *document = openUntitledDocumentAndDisplay(true);
    setDefaultType(QString());
    return document;
}

void MyDocumentController::newCarnetDocumentMenuAction(QObject *) { newDocumentWithTypeId(carnetId); }
void MyDocumentController::newDocumentDocumentMenuAction(QObject *) { newDocumentWithTypeId(diversDocumentsId); }
void MyDocumentController::newMaterielDocumentMenuAction(QObject *) { newDocumentWithTypeId(materielId); }
void MyDocumentController::newRebreatherDocumentMenuAction(QObject *) { newDocumentWithTypeId(rebreatherId); }
void MyDocumentController::newConsommablesDocumentMenuAction(QObject *) { newDocumentWithTypeId(consommablesId); }
void MyDocumentController::newCompresseurDocumentMenuAction(QObject *) { newDocumentWithTypeId(compresseurId); }
void MyDocumentController::newEpavesDocumentMenuAction(QObject *) { newDocumentWithTypeId(epavesId); }
void MyDocumentController::newBudgetDocumentMenuAction(QObject *) { newDocumentWithTypeId(budgetId); }
void MyDocumentController::newEntrepriseDocumentMenuAction(QObject *) { newDocumentWithTypeId(entreprisesId); }
void MyDocumentController::newStructureDocumentMenuAction(QObject *) { newDocumentWithTypeId(structuresId); }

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
    if (documents().isEmpty())
        newDocumentWithTypeId(carnetId);
}

QWidget *MyDocumentController::penseBeteWindow()
{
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
    auto *window = static_cast<Preferences *>(
        ToolWindows::window(Preferences::windowFileName(), [] { return new Preferences; }));
    window->showWindow(this);
}

Preferences *MyDocumentController::preferences() const
{
    return static_cast<Preferences *>(ToolWindows::existing(Preferences::windowFileName()));
}

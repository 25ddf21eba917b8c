/*
 * Builds and dismantles the application objects around one test slot. setUp resets the
 * process-wide state before it creates the delegate and then the controller. tearDown closes the
 * documents while their controller still exists, then frees the controller before the delegate,
 * the reverse of their creation.
 */
#include "app/support/AppSession.h"

#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"
#include "platform/Alert.h"
#include "platform/Defaults.h"
#include "platform/Document.h"
#include "platform/FilePanel.h"
#include "platform/ToolWindows.h"
#include "settings/PreferenceDefaults.h"
#include "settings/ReferenceLists.h"

AppSession::AppSession() = default;
AppSession::~AppSession() = default;

void AppSession::setUp(const AppSessionOptions &options)
{
    Defaults::resetForTesting();
    Alert::clearHistory();
    Alert::clearAnswers();
    Alert::setDefaultAnswerForTesting(options.defaultAnswer);
    // With a flag off, the pointer stays null as tearDown left it, and so does its accessor's
    // result.
    if (options.delegate)
        _delegate = std::make_unique<AppDelegate>();
    if (options.controller)
        _controller = std::make_unique<MyDocumentController>();
    // The controller's class initialisation registered them once for the process; the store was emptied since.
    PreferenceDefaults::registerDefaults();
    if (options.referenceLists)
        ReferenceLists::loadAtStartup();
}

void AppSession::tearDown()
{
    FilePanel::setOpenHandler({});
    FilePanel::setSaveHandler({});
    if (_controller) {
        // What the slot typed is thrown away without the unsaved-changes question.
        for (Document *document : _controller->documents()) {
            document->updateChangeCount(Document::ChangeKind::Cleared);
            document->close();
        }
    }
    _controller.reset();
    _delegate.reset();
    ToolWindows::closeAll();
    Alert::clearAnswers();
    Alert::setDefaultAnswerForTesting(-1);
}

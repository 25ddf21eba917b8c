#pragma once
// A fresh application for each slot of an app-level test, as a launch finds it: empty settings holding the
// preferences' registered values, no alert remembered or queued, a default answer to any alert the slot does
// not answer (no test may stop on a modal box), and the menu target and document controller when the slot
// wants them. tearDown closes whatever the slot left open, so no document, window, panel handler or answer
// reaches the next slot. It delivers no pending event, which would cost every slot the work its shown windows
// queued: a test that needs its events delivered calls processEvents around it. Call setUp in init() and
// tearDown in cleanup().

#include <memory>

class AppDelegate;
class MyDocumentController;

struct AppSessionOptions {
    bool delegate = true;          // the application's menu target
    bool controller = true;        // the document controller, made after the delegate as main() does
    bool referenceLists = false;   // read the reference lists again from the fresh settings
    int defaultAnswer = 0;         // the button an unanswered alert takes
};

class AppSession {
public:
    AppSession();
    ~AppSession();
    AppSession(const AppSession &) = delete;
    AppSession &operator=(const AppSession &) = delete;

    void setUp(const AppSessionOptions &options = {});
    void tearDown();

    AppDelegate *delegate() const { return _delegate.get(); }
    MyDocumentController *controller() const { return _controller.get(); }

private:
    std::unique_ptr<AppDelegate> _delegate;
    std::unique_ptr<MyDocumentController> _controller;
};

#pragma once
// The application object with the platform's general error handler: an exception that
// leaves an event handler is shown in a box and the program goes on. As on the platform,
// Escape closes none of the program's dialogs (none has a Cancel button); message boxes,
// Qt's own dialogs and popups keep it. An edit selects its text when it is entered (not by a
// click), and Tab in a memo moves to the next control.
#include <QApplication>
#include <exception>

namespace forms {

class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The general error handler's box: title "DemoZel", stop icon, the error's text ending in a
// period.
void showException(const std::exception &error);

} // namespace forms

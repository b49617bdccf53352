#pragma once
// The application object with the platform's general error handler: an exception that
// leaves an event handler is shown in a box and the program goes on.
#include <QApplication>
#include <exception>

namespace forms {

class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The general error handler's box: title "DemoZel", stop icon, the error's text ending in a
// period.
void showException(const std::exception &error);

} // namespace forms

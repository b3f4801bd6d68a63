#pragma once

#include <QApplication>

namespace veyra {

// The application object: an exception that escapes an event handler is shown through
// ShowMessage and the program keeps running.
class VeyraApplication final : public QApplication {
    Q_OBJECT
public:
    VeyraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace veyra

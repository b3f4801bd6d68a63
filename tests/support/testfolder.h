#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/qtprint.h"

namespace veyra::test {

// The folder where the build puts the program and its reference database.
QString BuiltProgramFolder();

// A throw-away program folder for one test: made the program folder while the object
// lives. With `withReference`, it holds a copy of the built textlib.mdb.
class TempProgramFolder {
public:
    explicit TempProgramFolder(bool withReference = true);
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace veyra::test

#include "support/testfolder.h"

#include <QFile>
#include <stdexcept>

#include "core/data/programfolder.h"

namespace veyra::test {

QString BuiltProgramFolder() {
    return QStringLiteral(VEYRA_TEST_BIN_DIR);
}

TempProgramFolder::TempProgramFolder(bool withReference) {
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    if (withReference && !QFile::copy(BuiltProgramFolder() + QStringLiteral("/textlib.mdb"),
                                      file(QStringLiteral("textlib.mdb")))) {
        throw std::runtime_error("cannot copy the built textlib.mdb");
    }
    SetProgramFolder(dir_.path());
}

TempProgramFolder::~TempProgramFolder() {
    SetProgramFolder({});
}

}  // namespace veyra::test

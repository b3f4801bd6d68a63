#include "gui/shell/application.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "core/version.h"
#include "gui/kit/fonts.h"
#include "gui/kit/guard.h"

namespace veyra {

VeyraApplication::VeyraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Veyra"));
    setApplicationVersion(QString::fromLatin1(kVersion));
    InstallFontSubstitutions();
    // Qt's own buttons and dialogs (OK, file and print dialogs) speak simplified Chinese too.
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(translator);
    }
}

bool VeyraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

}  // namespace veyra

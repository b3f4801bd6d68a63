#include "app/application.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/guard.h"

namespace veyra {

VeyraApplication::VeyraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Veyra"));
    setApplicationVersion(QStringLiteral("5.3.0"));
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

void InstallFontSubstitutions() {
    const QString song = QString::fromUtf8(kDocumentFont);
    QFont::insertSubstitution(song, QStringLiteral("Noto Sans Mono CJK SC"));
    QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("Noto Sans Mono CJK SC"));
}

}  // namespace veyra

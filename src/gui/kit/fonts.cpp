#include "gui/kit/fonts.h"

#include <QFont>
#include <QString>

namespace veyra {

void InstallFontSubstitutions() {
    const QString song = QString::fromUtf8(kDocumentFont);
    QFont::insertSubstitution(song, QStringLiteral("Noto Sans Mono CJK SC"));
    QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("Noto Sans Mono CJK SC"));
}

}  // namespace veyra

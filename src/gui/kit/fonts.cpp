#include "gui/kit/fonts.h"

#include <QFont>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace veyra {

void InstallFontSubstitutions() {
    const QString song = QString::fromUtf8(kDocumentFont);
    QFont::insertSubstitution(song, QStringLiteral("Noto Sans Mono CJK SC"));
    QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("Noto Sans Mono CJK SC"));
}

void SetDocumentFontSize(QTextEdit* box, double points) {
    const QString family = QString::fromUtf8(kDocumentFont);
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    all.mergeCharFormat(format);
    QFont font(family);
    font.setPointSizeF(points);
    box->document()->setDefaultFont(font);
}

}  // namespace veyra

#include "core/data/strokes.h"

namespace veyra {

QString MissingCharacterMessage(const QString& character, bool withBang) {
    QString text = QStringLiteral("字库中尚无“") + character +
                   QStringLiteral("”字，请到作者网站更新字库，或自己添加");
    if (withBang) {
        text += QLatin1Char('!');
    }
    return text;
}

}  // namespace veyra

#include "gui/kit/sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "core/data/programfolder.h"

namespace veyra {

namespace {
std::function<void(const QString&)>& observer() {
    static std::function<void(const QString&)> o;
    return o;
}
}  // namespace

void PlayClick() {
    const QString path = ProgramFile(QStringLiteral("dong.wav"));
    if (observer()) {
        observer()(path);
        return;
    }
    if (!QFileInfo::exists(path) || QCoreApplication::instance() == nullptr) {
        return;
    }
    // One effect for the whole program, owned by the application object; QSoundEffect
    // loads and plays in the background and reports a missing device only by its status.
    static QPointer<QSoundEffect> effect;
    if (effect.isNull()) {
        effect = new QSoundEffect(QCoreApplication::instance());
    }
    const QUrl source = QUrl::fromLocalFile(path);
    if (effect->source() != source) {
        effect->setSource(source);
    }
    effect->play();
}

void SetClickObserver(std::function<void(const QString& path)> observer_) {
    observer() = std::move(observer_);
}

}  // namespace veyra

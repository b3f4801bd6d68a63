#include "gui/kit/settings.h"

#include <QSettings>
#include <memory>

namespace veyra {

namespace {
QString& overrideFile() {
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore() {
    std::unique_ptr<QSettings> store;
    if (overrideFile().isEmpty()) {
        store =
            std::make_unique<QSettings>(QStringLiteral("myveyradd3"), QStringLiteral("myveyradd3"));
    } else {
        store = std::make_unique<QSettings>(overrideFile(), QSettings::IniFormat);
    }
    store->beginGroup(QStringLiteral("Settings"));
    return store;
}
}  // namespace

QString GetSetting(const QString& key, const QString& defaultValue) {
    return openStore()->value(key, defaultValue).toString();
}

void SaveSetting(const QString& key, const QString& value) {
    auto store = openStore();
    store->setValue(key, value);
    store->sync();
}

int GetCounter(const QString& key) {
    bool ok = false;
    const int value = GetSetting(key).trimmed().toInt(&ok);
    return ok ? value : 0;
}

void IncrementCounter(const QString& key) {
    SaveSetting(key, QString::number(GetCounter(key) + 1));
}

void SetSettingsFile(const QString& path) {
    overrideFile() = path;
}

}  // namespace veyra

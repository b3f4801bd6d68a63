#include "core/data/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace veyra {

namespace {

QString cannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), why);
}

// A device or pipe cannot be replaced by a renamed file: it is written in place.
QString writeDevice(const QString& path, const QByteArray& bytes) {
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return cannotWrite(path, device.errorString());
    }
    constexpr qint64 kChunk = 64 * 1024;
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 written =
            device.write(bytes.constData() + at, std::min(kChunk, qint64{bytes.size()} - at));
        if (written <= 0) {
            return cannotWrite(path, device.errorString());
        }
        at += written;
    }
    return {};
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes, FileAccess access) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        return writeDevice(path, bytes);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return cannotWrite(path, file.errorString());
    }
    if (access == FileAccess::Private &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return cannotWrite(path, file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return cannotWrite(path, why);
    }
    if (!file.commit()) {
        return cannotWrite(path, file.errorString());
    }
    return {};
}

}  // namespace veyra

#include "gui/kit/links.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "gui/kit/messages.h"

namespace veyra {

namespace {
std::function<bool(const QUrl&)>& linkOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

bool isAllowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}
}  // namespace

bool OpenLink(const QString& link, QWidget* parent) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    bool opened = false;
    if (isAllowed(url)) {
        opened = linkOpener() ? linkOpener()(url) : QDesktopServices::openUrl(url);
    }
    QApplication::restoreOverrideCursor();
    if (!opened) {
        ShowMessage(QStringLiteral("Error Opening Link to %1\n\n%2").arg(link).arg(0),
                    QStringLiteral("frmAbout::ExecuteLink"), parent);
    }
    return opened;
}

void SetLinkOpener(std::function<bool(const QUrl& url)> opener) {
    linkOpener() = std::move(opener);
}

}  // namespace veyra

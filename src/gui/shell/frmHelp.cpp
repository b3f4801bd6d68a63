#include "gui/shell/frmHelp.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/data/programfolder.h"
#include "gui/kit/controls.h"
#include "gui/kit/links.h"

namespace veyra {

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Veyra 帮助"));
    setAccessibleName(QStringLiteral("Veyra 帮助"));

    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setAccessibleName(QStringLiteral("帮助内容"));
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({ProgramFile(QStringLiteral("help"))});

    auto* back = NamedButton(QStringLiteral("cmdBack"), QStringLiteral("后退"), this);
    auto* forward = NamedButton(QStringLiteral("cmdForward"), QStringLiteral("前进"), this);
    auto* contents = NamedButton(QStringLiteral("cmdContents"), QStringLiteral("目录"), this);
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(contents);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this,
            [this] { showPage(QStringLiteral("index.html")); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // Pages of the help stay inside; web and mail addresses go to the user's programs.
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const QUrl target = browser_->source().resolved(url);
        if (target.isLocalFile()) {
            browser_->setSource(target);
        } else {
            OpenLink(url.toString(), this);
        }
    });

    showPage(QStringLiteral("index.html"));
    resize(720, 560);
}

void frmHelp::showPage(const QString& page) {
    const QString path = ProgramFile(QStringLiteral("help/") + page);
    if (!QFileInfo::exists(path)) {
        browser_->setHtml(
            QStringLiteral("<h2>找不到帮助文件</h2><p>程序文件夹中缺少帮助页面：%1</p>"
                           "<p>请重新安装 Veyra。</p>")
                .arg(path.toHtmlEscaped()));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(path));
}

void frmHelp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace veyra

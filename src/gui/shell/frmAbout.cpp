#include "gui/shell/frmAbout.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/version.h"
#include "gui/kit/guard.h"
#include "gui/kit/links.h"

namespace veyra {

namespace {

QLabel* pictureLabel(QWidget* parent, const QString& name, const QString& resource,
                     const QString& description) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(description);
    label->setPixmap(QPixmap(resource));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text.isEmpty() ? name : text);
    return label;
}

// A link that looks like one but is a real button: it takes the keyboard focus and
// screen readers announce it as a button.
QPushButton* linkButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& description) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(description);
    button->setToolTip(description);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: #1a4fa0; text-decoration: underline; text-align: "
                       "left; border: none; padding: 1px; }"
                       "QPushButton:focus { background: #e8eefc; }"));
    return button;
}

}  // namespace

QString frmAbout::VersionText() {
    return QStringLiteral("Ver%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionPatch);
}

QString frmAbout::LegalStatement() {
    return QStringLiteral(
        "一、本程序的著作权归 Veyra "
        "开发组所有。未经书面许可，不得复制、修改、出售或传播本程序及其资料的全部或部分。\n"
        "二、本程序按现状提供，不附带任何明示或默示的担保。因使用本程序而产生的任何直接或间接后果，"
        "开发者均不承担责任。\n"
        "三、五格数理是二十世纪初在日本形成、后来传入我国的一套姓名算法，"
        "本程序给出的笔画、五格与解说只供参考和欣赏，并不是对命运、性格或前程的预测，"
        "请勿凭此作出重大决定。\n"
        "四、您输入和保存的姓名等记录只存放在您自己的电脑上，本程序不会把它们发送到任何地方。");
}

QString frmAbout::LicenceText() {
    QFile file(QStringLiteral(":/copyright"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // From the first of its paragraphs on the files: the file's own header (its format and
    // where it is installed) says nothing to a reader of the about box.
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype files = text.indexOf(QStringLiteral("\nFiles:"));
    return files < 0 ? text : text.mid(files + 1);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于《Veyra》"));
    setAccessibleName(QStringLiteral("关于《Veyra》"));
    setModal(false);
    // The controls are made in the order in which the Tab key and screen readers reach them.
    createPictures();
    createTitle();
    createStatement();
    createLicences();
    createLinks();
    years_ = textLabel(this, QStringLiteral("Label3"), QStringLiteral("2024—2026"));
    createOkButton();
    layOut();
    connectSignals();
    setMinimumWidth(560);
}

void frmAbout::createPictures() {
    logo_ = pictureLabel(this, QStringLiteral("Picture1"), QStringLiteral(":/images/logo.png"),
                         QStringLiteral("Veyra 标志"));
    nameSeal_ = pictureLabel(this, QStringLiteral("Picture2"),
                             QStringLiteral(":/images/seal_name.png"), QStringLiteral("印章：名"));
    numberSeal_ =
        pictureLabel(this, QStringLiteral("Picture3"), QStringLiteral(":/images/seal_number.png"),
                     QStringLiteral("印章：数"));
}

// The program's name, large and bold, over its version.
void frmAbout::createTitle() {
    title_ = textLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Veyra 姓名五格"));
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    version_ = textLabel(this, QStringLiteral("lblVersion"), VersionText());
}

// The legal statement in its frame, and the empty label under the licences.
void frmAbout::createStatement() {
    disclaimer_ = textLabel(this, QStringLiteral("lblDisclaimer"), LegalStatement());
    disclaimer_->setAccessibleName(QStringLiteral("法律声明"));
    disclaimer_->setWordWrap(true);
    disclaimer_->setFrameShape(QFrame::StyledPanel);
    disclaimer_->setMargin(8);
    disclaimer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label1_ = textLabel(this, QStringLiteral("Label1"), QString());
}

// The licences of the program and of the data it ships (the package's copyright file).
void frmAbout::createLicences() {
    licencesCaption_ =
        textLabel(this, QStringLiteral("lblLicences"), QStringLiteral("许可与资料来源："));
    licences_ = new QPlainTextEdit(this);
    licences_->setObjectName(QStringLiteral("txtLicences"));
    licences_->setAccessibleName(QStringLiteral("许可与资料来源"));
    licences_->setReadOnly(true);
    licences_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    licences_->setPlainText(LicenceText());
    licences_->setFixedHeight(licences_->fontMetrics().lineSpacing() * 7);
    licencesCaption_->setBuddy(licences_);
}

void frmAbout::createLinks() {
    const QString home = QString::fromLatin1(kHomePage);
    const QString mirror = QString::fromLatin1(kMirrorPage);
    const QString mail = QString::fromLatin1(kMakerMail);
    homeLink_ =
        linkButton(this, QStringLiteral("lblLink"), home, QStringLiteral("主页 %1").arg(home));
    mirrorLink_ = linkButton(this, QStringLiteral("Label2"), mirror,
                             QStringLiteral("镜像主页 %1").arg(mirror));
    mailLink_ =
        linkButton(this, QStringLiteral("lblMailTo"), QStringLiteral("Veyra 开发组  %1").arg(mail),
                   QStringLiteral("给开发组写信 %1").arg(mail));
}

void frmAbout::createOkButton() {
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons_->setObjectName(QStringLiteral("cmdOK"));
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons_->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("确定"));
}

// The pictures with the title, version and years between them.
QHBoxLayout* frmAbout::buildTopRow() {
    auto* heading = new QVBoxLayout;
    heading->addWidget(title_);
    heading->addWidget(version_);
    heading->addWidget(years_);
    heading->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(logo_);
    top->addSpacing(12);
    top->addLayout(heading, 1);
    top->addWidget(nameSeal_);
    top->addWidget(numberSeal_);
    return top;
}

// The three links, each after its caption.
QGridLayout* frmAbout::buildLinkGrid() {
    auto* links = new QGridLayout;
    links->addWidget(textLabel(this, QStringLiteral("lblHomeCaption"), QStringLiteral("主页：")), 0,
                     0);
    links->addWidget(homeLink_, 0, 1);
    links->addWidget(textLabel(this, QStringLiteral("lblMirrorCaption"), QStringLiteral("镜像：")),
                     1, 0);
    links->addWidget(mirrorLink_, 1, 1);
    links->addWidget(textLabel(this, QStringLiteral("lblMailCaption"), QStringLiteral("联系：")), 2,
                     0);
    links->addWidget(mailLink_, 2, 1);
    links->setColumnStretch(1, 1);
    return links;
}

void frmAbout::layOut() {
    QHBoxLayout* top = buildTopRow();
    QGridLayout* links = buildLinkGrid();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(disclaimer_);
    layout->addWidget(licencesCaption_);
    layout->addWidget(licences_);
    layout->addWidget(label1_);
    layout->addLayout(links);
    layout->addWidget(buttons_);
    label1_->hide();
}

// A link opens its address and closes the box; "确定" closes it.
void frmAbout::connectSignals() {
    const QString home = QString::fromLatin1(kHomePage);
    const QString mirror = QString::fromLatin1(kMirrorPage);
    const QString mail = QString::fromLatin1(kMakerMail);
    connect(homeLink_, &QPushButton::clicked, this, [this, home] { openAndClose(home); });
    connect(mirrorLink_, &QPushButton::clicked, this, [this, mirror] { openAndClose(mirror); });
    connect(mailLink_, &QPushButton::clicked, this,
            [this, mail] { openAndClose(QStringLiteral("mailto:") + mail); });
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void frmAbout::ExecuteLink(const QString& link) {
    OpenLink(link, this);
}

void frmAbout::openAndClose(const QString& link) {
    RunGuarded([&] { ExecuteLink(link); }, this);
    close();
}

}  // namespace veyra

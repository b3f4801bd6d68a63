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

    auto* picture1 =
        pictureLabel(this, QStringLiteral("Picture1"), QStringLiteral(":/images/logo.png"),
                     QStringLiteral("Veyra 标志"));
    auto* picture2 =
        pictureLabel(this, QStringLiteral("Picture2"), QStringLiteral(":/images/seal_name.png"),
                     QStringLiteral("印章：名"));
    auto* picture3 =
        pictureLabel(this, QStringLiteral("Picture3"), QStringLiteral(":/images/seal_number.png"),
                     QStringLiteral("印章：数"));

    auto* title = textLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Veyra 姓名五格"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* lblVersion = textLabel(this, QStringLiteral("lblVersion"), VersionText());
    auto* lblDisclaimer = textLabel(this, QStringLiteral("lblDisclaimer"), LegalStatement());
    lblDisclaimer->setAccessibleName(QStringLiteral("法律声明"));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setFrameShape(QFrame::StyledPanel);
    lblDisclaimer->setMargin(8);
    lblDisclaimer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* label1 = textLabel(this, QStringLiteral("Label1"), QString());
    // The licences of the program and of the data it ships (the package's copyright file).
    auto* licencesCaption =
        textLabel(this, QStringLiteral("lblLicences"), QStringLiteral("许可与资料来源："));
    auto* licences = new QPlainTextEdit(this);
    licences->setObjectName(QStringLiteral("txtLicences"));
    licences->setAccessibleName(QStringLiteral("许可与资料来源"));
    licences->setReadOnly(true);
    licences->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    licences->setPlainText(LicenceText());
    licences->setFixedHeight(licences->fontMetrics().lineSpacing() * 7);
    licencesCaption->setBuddy(licences);

    const QString home = QString::fromLatin1(kHomePage);
    const QString mirror = QString::fromLatin1(kMirrorPage);
    const QString mail = QString::fromLatin1(kMakerMail);
    auto* lblLink =
        linkButton(this, QStringLiteral("lblLink"), home, QStringLiteral("主页 %1").arg(home));
    auto* label2 = linkButton(this, QStringLiteral("Label2"), mirror,
                              QStringLiteral("镜像主页 %1").arg(mirror));
    auto* lblMailTo =
        linkButton(this, QStringLiteral("lblMailTo"), QStringLiteral("Veyra 开发组  %1").arg(mail),
                   QStringLiteral("给开发组写信 %1").arg(mail));
    auto* label3 = textLabel(this, QStringLiteral("Label3"), QStringLiteral("2024—2026"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("确定"));

    auto* heading = new QVBoxLayout;
    heading->addWidget(title);
    heading->addWidget(lblVersion);
    heading->addWidget(label3);
    heading->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture1);
    top->addSpacing(12);
    top->addLayout(heading, 1);
    top->addWidget(picture2);
    top->addWidget(picture3);

    auto* links = new QGridLayout;
    links->addWidget(textLabel(this, QStringLiteral("lblHomeCaption"), QStringLiteral("主页：")), 0,
                     0);
    links->addWidget(lblLink, 0, 1);
    links->addWidget(textLabel(this, QStringLiteral("lblMirrorCaption"), QStringLiteral("镜像：")),
                     1, 0);
    links->addWidget(label2, 1, 1);
    links->addWidget(textLabel(this, QStringLiteral("lblMailCaption"), QStringLiteral("联系：")), 2,
                     0);
    links->addWidget(lblMailTo, 2, 1);
    links->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblDisclaimer);
    layout->addWidget(licencesCaption);
    layout->addWidget(licences);
    layout->addWidget(label1);
    layout->addLayout(links);
    layout->addWidget(buttons);
    label1->hide();

    connect(lblLink, &QPushButton::clicked, this, [this, home] { openAndClose(home); });
    connect(label2, &QPushButton::clicked, this, [this, mirror] { openAndClose(mirror); });
    connect(lblMailTo, &QPushButton::clicked, this,
            [this, mail] { openAndClose(QStringLiteral("mailto:") + mail); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    setMinimumWidth(560);
}

void frmAbout::ExecuteLink(const QString& link) {
    OpenLink(link, this);
}

void frmAbout::openAndClose(const QString& link) {
    RunGuarded([&] { ExecuteLink(link); }, this);
    close();
}

}  // namespace veyra

#include "gui/kit/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace veyra {

QString WithoutMnemonic(const QString& caption) {
    static const QRegularExpression kMnemonic(QStringLiteral("\\(&.\\)|&(?=.)"));
    return QString(caption).remove(kMnemonic).simplified();
}

QPushButton* NamedButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(WithoutMnemonic(caption));
    button->setAutoDefault(false);
    return button;
}

QCheckBox* NamedCheckBox(const QString& name, const QString& caption, bool checked,
                         QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    box->setChecked(checked);
    return box;
}

QLineEdit* NamedLineEdit(const QString& name, const QString& labelText, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(labelText);
    return box;
}

QLabel* BuddyLabel(const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setObjectName(name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

QScrollArea* VerticalScroller(QWidget* content, const QString& name,
                              const QString& accessibleName) {
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setAccessibleName(accessibleName);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(content);
    // As wide as the content with room for the scroll bar, so that nothing is cut at the side.
    area->setMinimumWidth(content->minimumSizeHint().width() +
                          area->verticalScrollBar()->sizeHint().width());
    area->setSizePolicy(content->sizePolicy());
    return area;
}

}  // namespace veyra

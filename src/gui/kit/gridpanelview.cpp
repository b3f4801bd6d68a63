#include "gui/kit/gridpanelview.h"

#include <QGridLayout>
#include <QLabel>

#include "core/numerology/gridpanel.h"

namespace veyra {

namespace {
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text.isEmpty() ? name : text);
    return label;
}

// Grid order of the number and element label arrays: 天格 人格 地格 总格 外格.
constexpr const char* kCaptions[5] = {"天格", "人格", "地格", "总格", "外格"};
constexpr const char* kNumberNames[5] = {"lblTgs", "lblRgs", "lblDgs", "lblZgs", "lblWgs"};
constexpr const char* kElementNames[5] = {"lblTgwx", "lblRgwx", "lblDgwx", "lblZgwx", "lblWgwx"};
constexpr const char* kCharNames[4] = {"lblN1", "lblN2", "lbln3", "lblN4"};
}  // namespace

GridPanel::GridPanel(QWidget* parent) : QGroupBox(QStringLiteral("姓名五格"), parent) {
    setObjectName(QStringLiteral("Frame2"));
    setAccessibleName(QStringLiteral("姓名五格"));

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);

    QFont charFont = font();
    charFont.setPointSizeF(charFont.pointSizeF() * 1.5);
    charFont.setBold(true);

    // Each character slot spans two half rows, so that a grid caption can sit between two
    // characters as in the diagram: slot i occupies rows 2i and 2i+1.
    for (int i = 0; i < 4; ++i) {
        chars_[i] = makeLabel(this, QString::fromLatin1(kCharNames[i]));
        chars_[i]->setAccessibleName(QStringLiteral("第%1字").arg(i + 1));
        chars_[i]->setFont(charFont);
        chars_[i]->setAlignment(Qt::AlignCenter);
        chars_[i]->setMinimumWidth(28);
        strokes_[i] = makeLabel(this, QStringLiteral("lblZBh_%1").arg(i));
        strokes_[i]->setAccessibleName(QStringLiteral("第%1字笔画").arg(i + 1));
        strokes_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(chars_[i], 2 * i, 2, 2, 1);
        grid->addWidget(strokes_[i], 2 * i, 3, 2, 1);
    }

    for (int g = 0; g < 5; ++g) {
        auto* caption =
            makeLabel(this, QStringLiteral("lblt_%1").arg(g), QString::fromUtf8(kCaptions[g]));
        numbers_[g] = makeLabel(this, QString::fromLatin1(kNumberNames[g]));
        numbers_[g]->setAccessibleName(QString::fromUtf8(kCaptions[g]) + QStringLiteral("数"));
        elements_[g] = makeLabel(this, QString::fromLatin1(kElementNames[g]));
        elements_[g]->setAccessibleName(QString::fromUtf8(kCaptions[g]) + QStringLiteral("五行"));
        numbers_[g]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        numbers_[g]->setMinimumWidth(18);
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(caption);
        row->addWidget(numbers_[g]);
        row->addWidget(elements_[g]);
        row->addStretch();
        switch (g) {
            case 0:
                grid->addLayout(row, 1, 4, 2, 1);
                break;  // 天格 between slots 1 and 2
            case 1:
                grid->addLayout(row, 3, 4, 2, 1);
                break;  // 人格 between slots 2 and 3
            case 2:
                grid->addLayout(row, 5, 4, 2, 1);
                break;  // 地格 between slots 3 and 4
            case 3:
                grid->addLayout(row, 8, 1, 1, 4);
                break;  // 总格 under everything
            case 4:
                grid->addLayout(row, 3, 0, 2, 2);
                break;  // 外格 on the left
        }
    }
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowMinimumHeight(8, 28);
}

void GridPanel::setContent(const GridPanelContent& content) {
    for (std::size_t i = 0; i < 4; ++i) {
        const GridPanelSlot& slot = content.cells[i];
        chars_[i]->setText(slot.character);
        strokes_[i]->setText(slot.strokes);
        chars_[i]->setVisible(slot.visible);
        strokes_[i]->setVisible(slot.visible);
    }
    const int numbers[5] = {content.grids.tiange, content.grids.renge, content.grids.dige,
                            content.grids.zongge, content.grids.waige};
    const QString elements[5] = {content.tianElement, content.renElement, content.diElement,
                                 content.zongElement, content.waiElement};
    for (int g = 0; g < 5; ++g) {
        numbers_[g]->setText(QString::number(numbers[g]));
        elements_[g]->setText(elements[g]);
    }
}

}  // namespace veyra

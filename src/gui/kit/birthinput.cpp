#include "gui/kit/birthinput.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>

#include "gui/kit/controls.h"

namespace veyra {

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");
// The field refuses a digit that would leave its range, so a year such as 1899 stays
// unfinished: the message names the range as well.
const QString kIncompleteMessage = QStringLiteral(
    "出生日期和时间还没有填完整：请按“年-月-日 时:分”填写，日期须在 1900-01-01 至 "
    "2100-12-31 之间。");
const QString kHint = QStringLiteral("勾选后按出生时间排出四柱，分析结果里会多出八字一节。");

// The zones offered, in minutes east of UTC: every whole hour and the half and three-quarter
// hours in use.
const int kZones[] = {-720, -660, -600, -570, -540, -480, -420, -360, -300, -240, -210, -180, -120,
                      -60,  0,    60,   120,  180,  210,  240,  270,  300,  330,  345,  360,  390,
                      420,  480,  525,  540,  570,  600,  630,  660,  720,  765,  780,  840};

QString zoneName(int minutes) {
    QString s = QStringLiteral("UTC") + (minutes < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
                QString::number(std::abs(minutes) / 60);
    if (minutes % 60 != 0) {
        s += QStringLiteral(":%1").arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
    }
    return s;
}

// The date field with its text box reachable, to follow text that is not (yet) a date. A
// click into the text selects the part clicked (year, month, day, hour or minute), so that
// typing replaces it: a full part such as the year takes no digit at the cursor.
class BirthDateTimeEdit final : public QDateTimeEdit {
public:
    using QAbstractSpinBox::lineEdit;

    BirthDateTimeEdit() { lineEdit()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // After the text box has placed its cursor.
            QTimer::singleShot(0, this, [this] {
                if (!lineEdit()->hasSelectedText()) {
                    setSelectedSection(currentSection());
                }
            });
        }
        return QDateTimeEdit::eventFilter(watched, event);
    }
};

QLabel* namedLabel(const QString& name, const QString& text, QWidget* buddy) {
    QLabel* label = BuddyLabel(name, text, buddy);
    label->setAccessibleName(text);
    return label;
}

}  // namespace

BirthInputBox::BirthInputBox(QWidget* parent)
    : QGroupBox(QStringLiteral("出生时间（八字）"), parent),
      givenCheck_(NamedCheckBox(QStringLiteral("chkBirth"), QStringLiteral("填写出生时间"))),
      dateTimeEdit_(new BirthDateTimeEdit),
      zoneBox_(new QComboBox),
      solarTimeCheck_(
          NamedCheckBox(QStringLiteral("chkSolarTime"), QStringLiteral("按出生地经度用真太阳时"))),
      longitudeBox_(new QDoubleSpinBox),
      day23Check_(NamedCheckBox(QStringLiteral("chkDay23"),
                                QStringLiteral("23:00 换日（晚子时的日柱算作次日）"))),
      resultLabel_(new QLabel) {
    setObjectName(QStringLiteral("BirthInputBox"));
    setAccessibleName(title());
    // Dates, the calendar's month and day names follow the program's language, whatever
    // the system's.
    setLocale(QLocale(QLocale::Chinese, QLocale::China));

    dateTimeEdit_->setObjectName(QStringLiteral("dtBirth"));
    dateTimeEdit_->setDisplayFormat(kDateTimeFormat);
    // A civil time of the zone chosen below, never shifted by this computer's own zone or
    // its daylight-saving gaps.
    dateTimeEdit_->setTimeSpec(Qt::UTC);
    dateTimeEdit_->setDateTimeRange(QDateTime(QDate(kFirstYear, 1, 1), QTime(0, 0), Qt::UTC),
                                    QDateTime(QDate(kLastYear, 12, 31), QTime(23, 59), Qt::UTC));
    dateTimeEdit_->setCalendarPopup(true);
    dateTimeEdit_->calendarWidget()->setLocale(locale());
    dateTimeEdit_->calendarWidget()->setObjectName(QStringLiteral("calBirth"));
    // Room for the whole date and time beside the calendar button.
    dateTimeEdit_->setMinimumWidth(
        dateTimeEdit_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) +
        dateTimeEdit_->sizeHint().height() * 2);
    dateTimeEdit_->setDateTime(QDateTime(QDate::currentDate(), QTime(12, 0), Qt::UTC));

    zoneBox_->setObjectName(QStringLiteral("cboZone"));
    for (const int minutes : kZones) {
        zoneBox_->addItem(zoneName(minutes), minutes);
    }
    zoneBox_->setCurrentIndex(zoneBox_->findData(BirthInput{}.zoneMinutes));

    longitudeBox_->setObjectName(QStringLiteral("spnLongitude"));
    longitudeBox_->setRange(-180.0, 180.0);
    longitudeBox_->setDecimals(2);
    longitudeBox_->setSuffix(QStringLiteral("°"));
    longitudeBox_->setValue(120.0);  // the meridian of UTC+8
    longitudeBox_->setToolTip(QStringLiteral("东经为正，西经为负"));

    resultLabel_->setObjectName(QStringLiteral("lblBaZi"));
    resultLabel_->setWordWrap(true);
    resultLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* note =
        new QLabel(QStringLiteral("八字五行是流传下来的民俗，排出的结果仅供参考，"
                                  "不是对性格或命运的预测。"));
    note->setObjectName(QStringLiteral("lblBirthNote"));
    note->setAccessibleName(note->text());
    note->setWordWrap(true);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    note->setFont(small);
    note->setStyleSheet(QStringLiteral("color: #6b5a48;"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(givenCheck_, 0, 0, 1, 5);
    grid->addWidget(
        namedLabel(QStringLiteral("lblBirthTime"), QStringLiteral("出生时间："), dateTimeEdit_), 1,
        0);
    grid->addWidget(dateTimeEdit_, 1, 1);
    grid->addWidget(namedLabel(QStringLiteral("lblZone"), QStringLiteral("时区："), zoneBox_), 1,
                    2);
    grid->addWidget(zoneBox_, 1, 3);
    grid->addWidget(solarTimeCheck_, 2, 0, 1, 2);
    grid->addWidget(
        namedLabel(QStringLiteral("lblLongitude"), QStringLiteral("经度："), longitudeBox_), 2, 2);
    grid->addWidget(longitudeBox_, 2, 3);
    grid->addWidget(day23Check_, 3, 0, 1, 5);
    grid->addWidget(resultLabel_, 4, 0, 1, 5);
    grid->addWidget(note, 5, 0, 1, 5);
    grid->setColumnStretch(4, 1);  // the fields keep their natural widths

    connect(givenCheck_, &QCheckBox::toggled, this, &BirthInputBox::update);
    // Every keystroke, also while the text is not yet a whole date.
    connect(static_cast<BirthDateTimeEdit*>(dateTimeEdit_)->lineEdit(), &QLineEdit::textChanged,
            this, &BirthInputBox::update);
    connect(dateTimeEdit_, &QDateTimeEdit::dateTimeChanged, this, &BirthInputBox::update);
    connect(zoneBox_, &QComboBox::currentIndexChanged, this, &BirthInputBox::update);
    connect(solarTimeCheck_, &QCheckBox::toggled, this, &BirthInputBox::update);
    connect(longitudeBox_, &QDoubleSpinBox::valueChanged, this, &BirthInputBox::update);
    connect(day23Check_, &QCheckBox::toggled, this, &BirthInputBox::update);
    update();
}

bool BirthInputBox::isGiven() const {
    return givenCheck_->isChecked();
}

std::optional<BirthInput> BirthInputBox::value() const {
    if (!isGiven()) {
        return std::nullopt;
    }
    BirthInput in;
    // Text that the field has not taken as its value leaves the date invalid: the field's
    // last value is not what the user sees.
    if (dateTimeEdit_->hasAcceptableInput()) {
        in.date = dateTimeEdit_->date();
        in.time = dateTimeEdit_->time();
    }
    in.zoneMinutes = zoneBox_->currentData().toInt();
    if (solarTimeCheck_->isChecked()) {
        in.longitude = longitudeBox_->value();
    }
    in.dayChange = day23Check_->isChecked() ? DayChange::At23 : DayChange::Midnight;
    return in;
}

void BirthInputBox::setValue(const std::optional<BirthInput>& input) {
    const QSignalBlocker blockers[] = {
        QSignalBlocker(givenCheck_),   QSignalBlocker(dateTimeEdit_),
        QSignalBlocker(zoneBox_),      QSignalBlocker(solarTimeCheck_),
        QSignalBlocker(longitudeBox_), QSignalBlocker(day23Check_)};
    givenCheck_->setChecked(input.has_value());
    if (input) {
        dateTimeEdit_->setDateTime(QDateTime(input->date, input->time, Qt::UTC));
        int zone = zoneBox_->findData(input->zoneMinutes);
        if (zone < 0) {
            zoneBox_->addItem(zoneName(input->zoneMinutes), input->zoneMinutes);
            zone = zoneBox_->count() - 1;
        }
        zoneBox_->setCurrentIndex(zone);
        solarTimeCheck_->setChecked(input->longitude.has_value());
        if (input->longitude) {
            longitudeBox_->setValue(*input->longitude);
        }
        day23Check_->setChecked(input->dayChange == DayChange::At23);
    }
    update();
}

void BirthInputBox::update() {
    const bool given = isGiven();
    dateTimeEdit_->setEnabled(given);
    zoneBox_->setEnabled(given);
    solarTimeCheck_->setEnabled(given);
    longitudeBox_->setEnabled(given && solarTimeCheck_->isChecked());
    day23Check_->setEnabled(given);

    chart_.reset();
    message_.clear();
    QString shown;
    QString colour = QStringLiteral("#6b5a48");
    if (const std::optional<BirthInput> in = value()) {
        BaZi computed = ComputeBaZi(*in);
        if (computed.ok()) {
            shown = QStringLiteral("四柱：") + ChartSummary(computed);
            colour = QStringLiteral("#2b2118");
            // A longitude far from the zone's meridian: most likely the zone is not chosen.
            const QString warning = ZoneLongitudeWarning(*in);
            if (!warning.isEmpty()) {
                shown += QStringLiteral("\n注意：") + warning;
                colour = QStringLiteral("#8a4b00");
            }
            chart_ = std::move(computed);
        } else {
            message_ = in->date.isValid() ? computed.message : kIncompleteMessage;
            shown = message_;
            colour = QStringLiteral("#a01818");
        }
    } else {
        shown = kHint;
    }
    resultLabel_->setText(shown);
    resultLabel_->setAccessibleName(shown);
    resultLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    emit changed();
}

}  // namespace veyra

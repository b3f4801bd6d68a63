#pragma once

#include <QGroupBox>
#include <optional>

#include "core/birth/bazi.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;

namespace veyra {

// A form part for an optional birth date and time (八字): a check box that gives one (off
// at first), the date and time (1900-01-01 00:00 to 2100-12-31 23:59), the time zone
// (UTC+8 at first), an optional longitude for true solar time and the choice of a day that
// changes at 23:00. Under them one line shows the chart's pillars as the user edits, or why
// the entry gives no chart, and a small note that the chart is a traditional practice.
//
// Controls: chkBirth, dtBirth, cboZone, chkSolarTime, spnLongitude, chkDay23, lblBaZi and
// lblBirthNote.
class BirthInputBox final : public QGroupBox {
    Q_OBJECT
public:
    explicit BirthInputBox(QWidget* parent = nullptr);

    // Whether a birth is given (the check box is ticked).
    bool isGiven() const;
    // The birth as entered; nothing when none is given. While the date field holds text that
    // is not a date it can take (unfinished, or a digit short of leaving its range), the
    // date comes back invalid, and message() asks for a whole date within the range.
    std::optional<BirthInput> value() const;
    // Gives a birth (ticks the box and fills the fields) or, with nothing, takes it away.
    // A date outside the range is moved to the nearest end of it, as the date field does.
    void setValue(const std::optional<BirthInput>& input);
    // The chart of the birth entered: only when one is given and it could be computed.
    const std::optional<BaZi>& chart() const { return chart_; }
    // Why the birth entered gives no chart; empty when none is given or the chart is fine.
    QString message() const { return message_; }

signals:
    // After every edit, once value(), chart() and message() are current.
    void changed();

private:
    void update();

    QCheckBox* givenCheck_;         // chkBirth
    QDateTimeEdit* dateTimeEdit_;   // dtBirth
    QComboBox* zoneBox_;            // cboZone
    QCheckBox* solarTimeCheck_;     // chkSolarTime
    QDoubleSpinBox* longitudeBox_;  // spnLongitude
    QCheckBox* day23Check_;         // chkDay23
    QLabel* resultLabel_;           // lblBaZi
    std::optional<BaZi> chart_;
    QString message_;
};

}  // namespace veyra

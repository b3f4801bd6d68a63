#pragma once

#include <QPointer>
#include <QWidget>

#include "core/card/namecard.h"

class QPushButton;

namespace veyra {

class MainWindowPort;

// The card drawn as large as it fits, centred on a quiet background.
class NameCardView final : public QWidget {
    Q_OBJECT
public:
    explicit NameCardView(QWidget* parent = nullptr);

    void setCard(const NameCard& card);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const NameCard* card_ = nullptr;
};

// "名片": one name's card, to look at, save as a picture or PDF, print, or put into the
// output document.
class frmCard final : public QWidget {
    Q_OBJECT
public:
    // `port` may be null: the card then cannot go into the output document.
    frmCard(const NameCard& card, MainWindowPort* port);

    const NameCard& card() const { return card_; }
    void setCard(const NameCard& card);

    void savePicture();
    void savePdf();
    void print();
    void putIntoDocument();

protected:
    // Esc closes the window, as it does a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createButtons();
    void layOut();
    void connectSignals();
    QSize initialSize() const;
    // "读一读": the name's readings, spoken.
    void speakName();

    NameCard card_;
    MainWindowPort* port_;
    QPointer<QWidget> mainWidget_;  // guards against a main window that went first
    NameCardView* view_;
    QPushButton* toDocument_;                   // cmdToDocument
    QPushButton* savePictureButton_ = nullptr;  // cmdSavePicture
    QPushButton* savePdfButton_ = nullptr;      // cmdSavePdf
    QPushButton* printButton_ = nullptr;        // cmdPrint
    QPushButton* closeButton_ = nullptr;        // cmdClose
    QPushButton* speakButton_ = nullptr;        // cmdDu
};

// The width of the saved picture and of the picture put into the output document.
inline constexpr int kCardPictureWidth = 1200;

// Shows the card window for `card` centred over `parent` (or the main window), as a window
// of the main window; an open card window shows the new card instead.
void ShowNameCard(QWidget* parent, const NameCard& card, MainWindowPort* port);

}  // namespace veyra

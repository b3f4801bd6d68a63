#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace veyra {

// A caption without its mnemonic marker, as screen readers say it: "分析(&A)" → "分析".
QString WithoutMnemonic(const QString& caption);

// A push button with its object name, caption and the caption as accessible name.
// It does not become the default button by taking the focus.
QPushButton* NamedButton(const QString& name, const QString& caption, QWidget* parent = nullptr);

// A check box with its object name, caption and the caption as accessible name.
QCheckBox* NamedCheckBox(const QString& name, const QString& caption, bool checked = false,
                         QWidget* parent = nullptr);

// A one-line text box whose accessible name is the text of its label.
QLineEdit* NamedLineEdit(const QString& name, const QString& labelText, QWidget* parent = nullptr);

// A label for `buddy`; the buddy takes the label's text as its accessible name.
QLabel* BuddyLabel(const QString& name, const QString& text, QWidget* buddy);

// A frameless area that shows `content` at its full width and scrolls it up and down when
// the window is too low for it (a small screen, a large scale). `name` is its object and
// accessible name.
QScrollArea* VerticalScroller(QWidget* content, const QString& name, const QString& accessibleName);

}  // namespace veyra

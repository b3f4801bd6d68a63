#pragma once

#include <functional>

class QPrinter;
class QTextEdit;
class QWidget;

namespace veyra {

// Prints `box` of `window` through a printer dialog and counts the print. The dialog
// offers "selection" (preselected when the box has a selection) and no page range.
// Cancel prints and counts nothing. With "selection" chosen the selection is printed
// (nothing when there is none); otherwise the selection is dropped and the whole
// document printed. The print is then counted under the first of "NameDACi1" (main
// window's txtmain), "NameDACi2" (print copy TxtOtherTemp) or "NameDACi3" (print copy
// txtQmTEMP) whose text equals the box's text; a window that is not open never matches.
void PrintRichText(QWidget* window, QTextEdit* box);

// What the printer dialog answered.
struct PrintChoice {
    bool accepted = false;       // false: cancelled
    bool selectionOnly = false;  // the "selection" range was chosen
};

// Tests: replaces the printer dialog. The hook gets the printer to set up (e.g. to write
// a PDF file) and whether the box has a selection; null restores the dialog.
using PrintDialogHook = std::function<PrintChoice(QPrinter& printer, bool boxHasSelection)>;
void SetPrintDialogHook(PrintDialogHook hook);

}  // namespace veyra

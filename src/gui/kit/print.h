#pragma once

#include <functional>

class QPrinter;
class QTextEdit;
class QWidget;

namespace veyra {

// The per-user print counters: which window printed.
enum class PrintCounter {
    MainDocument,     // "NameDACi1": the main window's output document
    CharacterLookup,  // "NameDACi2": the character look-up window
    Naming,           // "NameDACi3": the naming window
};

// Prints `box` of `window` through a printer dialog and counts the print under `counter`.
// The dialog offers "selection" (preselected when the box has a selection) and no page
// range. Cancel prints and counts nothing. With "selection" chosen the selection is
// printed (nothing when there is none); otherwise the selection is dropped and the whole
// document printed.
void PrintRichText(QWidget* window, QTextEdit* box, PrintCounter counter);

// What the printer dialog answered.
struct PrintChoice {
    bool accepted = false;       // false: cancelled
    bool selectionOnly = false;  // the "selection" range was chosen
};

// Asks for a printer to print one whole picture on (no selection, no page range); false on
// cancel. The test hook below answers it too.
bool ChoosePrinter(QWidget* window, QPrinter& printer);

// Tests: replaces the printer dialog. The hook gets the printer to set up (e.g. to write
// a PDF file) and whether the box has a selection; null restores the dialog.
using PrintDialogHook = std::function<PrintChoice(QPrinter& printer, bool boxHasSelection)>;
void SetPrintDialogHook(PrintDialogHook hook);

}  // namespace veyra

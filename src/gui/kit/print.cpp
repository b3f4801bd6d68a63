#include "gui/kit/print.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>

#include "gui/kit/settings.h"

namespace veyra {

namespace {

PrintDialogHook& dialogHook() {
    static PrintDialogHook hook;
    return hook;
}

PrintChoice askPrinter(QWidget* window, QPrinter& printer, bool hasSelection) {
    if (dialogHook()) {
        return dialogHook()(printer, hasSelection);
    }
    QPrintDialog dialog(&printer, window);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog1"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setPrintRange(hasSelection ? QAbstractPrintDialog::Selection
                                      : QAbstractPrintDialog::AllPages);
    PrintChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted;
    choice.selectionOnly = dialog.printRange() == QAbstractPrintDialog::Selection;
    return choice;
}

const char* counterKey(PrintCounter counter) {
    switch (counter) {
        case PrintCounter::MainDocument:
            return kMainPrintCounter;
        case PrintCounter::CharacterLookup:
            return kLookupPrintCounter;
        case PrintCounter::Naming:
            return kNamingPrintCounter;
    }
    return kMainPrintCounter;
}

}  // namespace

void PrintRichText(QWidget* window, QTextEdit* box, PrintCounter counter) {
    if (box == nullptr) {
        return;
    }
    QTextCursor cursor = box->textCursor();
    const bool hasSelection = cursor.hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    const PrintChoice choice = askPrinter(window, printer, hasSelection);
    if (!choice.accepted) {
        return;
    }
    if (choice.selectionOnly) {
        if (hasSelection) {
            QTextDocument part;
            part.setDefaultFont(box->document()->defaultFont());
            QTextCursor(&part).insertFragment(cursor.selection());
            part.print(&printer);
        }
    } else {
        cursor.clearSelection();
        box->setTextCursor(cursor);
        box->document()->print(&printer);
    }
    IncrementCounter(QString::fromLatin1(counterKey(counter)));
}

bool ChoosePrinter(QWidget* window, QPrinter& printer) {
    if (dialogHook()) {
        return dialogHook()(printer, false).accepted;
    }
    QPrintDialog dialog(&printer, window);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog1"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogHook(PrintDialogHook hook) {
    dialogHook() = std::move(hook);
}

}  // namespace veyra

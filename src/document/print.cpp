/*
 * Prints a rich text box, either through a printer dialog or through a hook that tests install in
 * its place. Afterwards it counts the print under a settings counter. The counter is picked by
 * comparing the box's text with the text of known controls in the open windows. askPrinter and
 * SetPrintDialogHook share the hook as a function-local static.
 */
#include "document/print.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/settings.h"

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
    // Selection can be chosen and page ranges cannot; the selection is preselected only when the
    // box has one.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setPrintRange(hasSelection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    PrintChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted;
    // selectionOnly is read even after a cancel; PrintRichText looks only at accepted in that
    // case.
    choice.selectionOnly = dialog.printRange() == QAbstractPrintDialog::Selection;
    return choice;
}

// The text of a text box of any kind, or nothing when `object` is not one.
std::optional<QString> textOf(const QObject* object) {
    if (const auto* rich = qobject_cast<const QTextEdit*>(object)) {
        return rich->toPlainText();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(object)) {
        return plain->toPlainText();
    }
    return std::nullopt;
}

// The text of the first open window's control named `controlName` (inside a window named
// `windowName` when one is given).
std::optional<QString> openControlText(const QString& windowName, const QString& controlName) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // An empty windowName matches every top-level window.
        if (!windowName.isEmpty() && top->objectName() != windowName) {
            continue;
        }
        // The top-level window may itself be the control, as well as holding it as a child.
        if (top->objectName() == controlName) {
            if (auto text = textOf(top)) return text;
        }
        if (auto* control = top->findChild<QObject*>(controlName)) {
            if (auto text = textOf(control)) return text;
        }
    }
    return std::nullopt;
}

void countPrint(const QString& printed) {
    struct Counted {
        const char* window;
        const char* control;
        const char* key;
    };
    // Order matters: the first control whose text equals the printed text gets the count, and the
    // loop then returns, so one print is counted once at most.
    static constexpr Counted kCounters[] = {
        {"frmMain", "txtmain", kMainPrintCounter},
        {"", "TxtOtherTemp", kLookupPrintCounter},
        {"", "txtQmTEMP", kNamingPrintCounter},
    };
    for (const Counted& c : kCounters) {
        const auto text = openControlText(QString::fromLatin1(c.window), QString::fromLatin1(c.control));
        if (text && *text == printed) {
            IncrementCounter(QString::fromLatin1(c.key));
            return;
        }
    }
}

}  // namespace

void PrintRichText(QWidget* window, QTextEdit* box) {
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
            // The selection is copied into a separate document with the box's default font, so the
            // box's own document is left untouched.
            QTextDocument part;
            part.setDefaultFont(box->document()->defaultFont());
            QTextCursor(&part).insertFragment(cursor.selection());
            part.print(&printer);
        }
    } else {
        // The selection is also cleared in the box itself before the whole document is printed.
        cursor.clearSelection();
        box->setTextCursor(cursor);
        box->document()->print(&printer);
    }
    // The whole box text is compared, even when only a selection was printed. It is counted after
    // every accepted dialog, including a selection choice that printed nothing.
    countPrint(box->toPlainText());
}

void SetPrintDialogHook(PrintDialogHook hook) { dialogHook() = std::move(hook); }

}  // namespace veyra

#include "gui/document/documentcommands.h"

#include <QFile>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "gui/kit/filedialog.h"
#include "gui/kit/fonts.h"
#include "gui/kit/messages.h"
#include "gui/kit/print.h"
#include "rtf/rtf.h"

namespace veyra {

namespace {

// Filter of the rich-text file dialogs: one entry "rtf" with the pattern "*.rtf".
const QString kRtfFilter = QStringLiteral("rtf|*.rtf") + QChar(0) + QChar(0);
constexpr double kRestoredSize = 9.0;
constexpr double kEnlargeStep = 2.0;

// The point size of the first character of the box (what a whole-text selection reports).
double currentTextSize(QTextEdit* box) {
    QTextCursor first(box->document());
    first.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format = first.charFormat();
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
        return format.fontPointSize();
    }
    return box->document()->defaultFont().pointSizeF();
}

// Sets the whole text in "宋体" at `points`; the caret (without a selection) and the part of
// the text in view stay where they were.
void setWholeTextSize(QTextEdit* box, double points) {
    box->setFocus();
    QTextCursor caret = box->textCursor();
    const int vertical = box->verticalScrollBar()->value();
    const int maximum = qMax(1, box->verticalScrollBar()->maximum());
    SetDocumentFontSize(box, points);
    caret.clearSelection();
    box->setTextCursor(caret);
    QTextCharFormat format;
    format.setFontFamilies({QString::fromUtf8(kDocumentFont)});
    format.setFontPointSize(points);
    box->mergeCurrentCharFormat(format);
    // The same share of the text scrolled past, now that every line is taller or shorter.
    box->verticalScrollBar()->setValue(static_cast<int>(static_cast<double>(vertical) / maximum *
                                                        box->verticalScrollBar()->maximum()));
}

}  // namespace

void OpenDocument(QWidget* window, QTextEdit* box) {
    QString fileName;
    const QString path =
        GetOpenFileName(window, kOpenDialogType, fileName, QStringLiteral("打开"), kRtfFilter);
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(QStringLiteral("无法打开文件“%1”：%2").arg(path, file.errorString()), {},
                    window);
        return;
    }
    // The size is checked before anything is read: a huge file never fills the memory.
    if (file.size() > rtf::kMaxRtfBytes) {
        ShowMessage(QStringLiteral("无法打开文件“%1”。\n%2").arg(path, rtf::TooLargeMessage()), {},
                    window);
        return;
    }
    const QByteArray data = file.read(rtf::kMaxRtfBytes + 1);
    QString error;
    if (!rtf::ReadRtf(data, *box->document(), &error)) {
        ShowMessage(QStringLiteral("无法打开文件“%1”。\n%2").arg(path, error), {}, window);
    }
}

void SaveDocument(QWidget* window, QTextEdit* box) {
    QString fileName;
    const QString path = GetSaveFileName(window, fileName, QStringLiteral("保存"), kRtfFilter);
    if (path.isEmpty()) {
        return;
    }
    QSaveFile file(path);
    const QByteArray data = rtf::WriteRtf(*box->document());
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        ShowMessage(QStringLiteral("无法保存文件“%1”：%2").arg(path, file.errorString()), {},
                    window);
    }
}

void PrintDocument(QWidget* window, QTextEdit* box) {
    if (box->toPlainText().isEmpty()) {
        ShowMessage(QStringLiteral("没有可打印的内容"), {}, window);
        return;
    }
    PrintRichText(window, box, PrintCounter::MainDocument);
}

void EnlargeText(QTextEdit* box) {
    setWholeTextSize(box, currentTextSize(box) + kEnlargeStep);
}

void RestoreTextSize(QTextEdit* box) {
    setWholeTextSize(box, kRestoredSize);
}

}  // namespace veyra

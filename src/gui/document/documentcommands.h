#pragma once

class QTextEdit;
class QWidget;

namespace veyra {

// The commands of the output document, as the main window's menu runs them on txtmain.

// "打开": asks for an *.rtf file and loads it, replacing the content. A file that cannot
// be read or is not valid rich text is reported and leaves the box unchanged.
void OpenDocument(QWidget* window, QTextEdit* box);

// "保存": asks for a file name (confirming before overwriting) and writes the box as
// rich text. A failed write is reported.
void SaveDocument(QWidget* window, QTextEdit* box);

// "打印": "没有可打印的内容" for an empty box, else PrintRichText.
void PrintDocument(QWidget* window, QTextEdit* box);

// "放大文本": the whole text in "宋体" at the current size + 2 points.
void EnlargeText(QTextEdit* box);

// "还原放大": the whole text in "宋体" at 9 points.
void RestoreTextSize(QTextEdit* box);

}  // namespace veyra

#pragma once

#include <QApplication>

namespace veyra {

// The application object: an exception that escapes an event handler is shown through
// ShowMessage and the program keeps running.
class VeyraApplication final : public QApplication {
    Q_OBJECT
public:
    VeyraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The font family that the output documents are written in.
inline constexpr const char* kDocumentFont = "宋体";

// Maps "宋体" to a CJK face whose Latin glyphs are half as wide as its CJK glyphs, so the
// text diagram of the grids lines up. Call once at start-up (tests too).
void InstallFontSubstitutions();

}  // namespace veyra

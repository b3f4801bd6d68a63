#pragma once

#include <QString>

class QImage;
class QWidget;

namespace veyra {

class AppContext;
struct GridState;

// The main window as the other windows see it: they write the output document, show a
// name in the grid panel and keep the main window locked while they are open, without
// knowing the main window's class.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // The databases and reference tables of this run of the program.
    virtual AppContext& context() = 0;
    // The main window itself, to centre over and to own transient windows.
    virtual QWidget* widget() = 0;
    // Replaces the whole output document with a program text (CRLF line ends). Its first
    // `unbrokenLines` lines (a diagram) are never wrapped: they scroll sideways instead.
    virtual void replaceOutput(const QString& text, int unbrokenLines = 0) = 0;
    // Adds a picture in a paragraph of its own at the end of the output document, shown at
    // its device-independent size (pixels divided by its device pixel ratio).
    virtual void appendOutputImage(const QImage& image) = 0;
    // Shows the grid panel with the name of `state` in it.
    virtual void showGrids(const GridState& state) = 0;
    // Locks the main window against input while a window that needs it locked is open;
    // every lock is paired with one unlock.
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

}  // namespace veyra

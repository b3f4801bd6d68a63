#pragma once

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "gui/kit/filedialog.h"
#include "gui/kit/fonts.h"
#include "gui/kit/messages.h"
#include "gui/kit/print.h"
#include "gui/kit/settings.h"
#include "gui/kit/sound.h"
#include "support/testfolder.h"

namespace veyra::test {

// The control of a window with the given object name; a missing control ends the test run.
template <typename T = QWidget>
T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no control %s", name);
    }
    return found;
}

// The first visible window of type T that stands on its own (such as the card window), or
// null.
template <typename T>
T* VisibleWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(w); found && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// One window test's surroundings: a throw-away program folder and settings file, message
// boxes recorded, clicks counted instead of played, no scripted dialog answers left over.
class GuiEnvironment {
public:
    explicit GuiEnvironment(bool withReference = false) : folder_(withReference) {
        InstallFontSubstitutions();
        SetSettingsFile(settingsDir_.filePath(QStringLiteral("settings.ini")));
        SetClickObserver([this](const QString& path) { clicks.append(path); });
        ClearNextFileNames();
    }
    ~GuiEnvironment() {
        SetClickObserver(nullptr);
        SetSettingsFile({});
        SetPrintDialogHook(nullptr);
        ClearNextFileNames();
    }
    GuiEnvironment(const GuiEnvironment&) = delete;
    GuiEnvironment& operator=(const GuiEnvironment&) = delete;

    QString file(const QString& name) const { return folder_.file(name); }

    MessageRecorder messages;
    QStringList clicks;

private:
    TempProgramFolder folder_;
    QTemporaryDir settingsDir_;
};

}  // namespace veyra::test

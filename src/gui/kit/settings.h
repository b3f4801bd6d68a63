#pragma once

#include <QString>

namespace veyra {

// Per-user settings: application "myveyradd3", section "Settings", values stored as text.
// The keys in use are the print counters and the character editor's scratch text below.
inline constexpr const char* kMainPrintCounter = "NameDACi1";    // main window's output document
inline constexpr const char* kLookupPrintCounter = "NameDACi2";  // character look-up window
inline constexpr const char* kNamingPrintCounter = "NameDACi3";  // naming window
inline constexpr const char* kEditorScratch = "ZkScratch";       // the character editor's scratch

QString GetSetting(const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& key, const QString& value);

// A counter: a missing or unreadable value counts as 0.
int GetCounter(const QString& key);
// Adds 1 to a counter and stores it back as text.
void IncrementCounter(const QString& key);

// Keeps the settings in the INI file `path` instead of the user's store (tests use a
// throw-away file); an empty path restores the user's store.
void SetSettingsFile(const QString& path);

}  // namespace veyra

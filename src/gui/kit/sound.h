#pragma once

#include <QString>
#include <functional>

namespace veyra {

// Plays "dong.wav" of the program folder without waiting for it. A missing file or a
// machine without sound plays nothing, silently.
void PlayClick();

// Tests: called with the sound file's path instead of playing it; null restores playing.
void SetClickObserver(std::function<void(const QString& path)> observer);

}  // namespace veyra

#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace veyra {

// Addresses shown in the about box and opened by "进入主页".
inline constexpr const char* kHomePage = "https://veyra.example.org";
inline constexpr const char* kMirrorPage = "https://mirror.veyra.example.org";
inline constexpr const char* kMakerMail = "support@veyra.example.org";

// Opens a web or mail address in the user's programs, under the busy cursor. Only
// http, https and mailto addresses are opened; when one cannot be opened the pointer is
// restored and "Error Opening Link to <link>" is shown with the title
// "frmAbout::ExecuteLink". Returns whether the address was handed on.
bool OpenLink(const QString& link, QWidget* parent = nullptr);

// Tests: opens addresses through `opener` instead of the desktop; null restores it.
void SetLinkOpener(std::function<bool(const QUrl& url)> opener);

}  // namespace veyra

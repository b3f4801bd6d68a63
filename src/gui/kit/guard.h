#pragma once

#include <functional>

class QWidget;

namespace veyra {

// Runs `handler`; a veyra::DbError or any other exception it throws is shown through
// ShowMessage instead of escaping into the event loop. Returns false when it caught one.
bool RunGuarded(const std::function<void()>& handler, QWidget* parent = nullptr);

// Shows the exception that is being handled (call only inside a catch block).
void ShowCurrentException(QWidget* parent = nullptr);

}  // namespace veyra

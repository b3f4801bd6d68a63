#include "gui/kit/guard.h"

#include <QString>
#include <exception>

#include "core/data/dberror.h"
#include "gui/kit/messages.h"

namespace veyra {

void ShowCurrentException(QWidget* parent) {
    try {
        throw;
    } catch (const DbError& e) {
        ShowMessage(e.userText(), {}, parent);
    } catch (const std::exception& e) {
        ShowMessage(QStringLiteral("程序出错：%1").arg(QString::fromUtf8(e.what())), {}, parent);
    } catch (...) {
        ShowMessage(QStringLiteral("程序出错：未知错误"), {}, parent);
    }
}

bool RunGuarded(const std::function<void()>& handler, QWidget* parent) {
    try {
        handler();
        return true;
    } catch (...) {
        ShowCurrentException(parent);
        return false;
    }
}

}  // namespace veyra

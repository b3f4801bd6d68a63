#include "core/data/dberror.h"

namespace veyra {

DbError::DbError(int number, QString description, QString source, QString detail)
    : std::runtime_error(description.toStdString()),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)),
      detail_(std::move(detail)) {}

DbError DbError::withSource(const QString& source) const {
    return DbError(number_, description_, source, detail_);
}

QString DbError::userText() const {
    return QStringLiteral("%1\n\n错误号：%2\n来源：%3").arg(description_).arg(number_).arg(source_);
}

}  // namespace veyra

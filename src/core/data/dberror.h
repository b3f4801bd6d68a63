#pragma once

#include <QString>
#include <stdexcept>

namespace veyra {

// A failed database operation: the engine's error number, its description and the
// routine that raised it. Saving and deleting re-raise errors with a fixed source.
class DbError : public std::runtime_error {
public:
    // `detail`: the engine's own words (English), for the log only.
    DbError(int number, QString description, QString source, QString detail = {});

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const QString& detail() const { return detail_; }
    // A copy of this error with another source, for re-raising.
    DbError withSource(const QString& source) const;
    // "description (number) [source]" for showing to the user.
    QString userText() const;

private:
    int number_;
    QString description_;
    QString source_;
    QString detail_;
};

// Source text of errors re-raised by the operations that write the user's records.
inline constexpr const char* kRecordWriteSource = "CFileObject::InsertObject";

}  // namespace veyra

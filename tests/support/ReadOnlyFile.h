#pragma once

#include <QString>

namespace testsupport {

// A file made read-only as a user's machine may have it: its write bits
// taken away and, where those stop nobody (the tests run as root in CI), its
// immutable attribute set as well. Both are undone when the object goes.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Whether opening the file for writing really fails now.
    bool isReadOnly() const;

private:
    QString m_path;
    bool m_immutable = false;
};

} // namespace testsupport

/*
 * Pairs a recorded path with its chosen replacement and tells which one applies.
 */
#include "BrokenLinkEntry.h"

#include <QFileInfo>

BrokenLinkEntry::BrokenLinkEntry(Kind kind, const QString &path)
    : m_kind(kind)
    , m_recordedPath(path)
    , m_recordedFileName(QFileInfo(path).fileName())
{
}

QString BrokenLinkEntry::shownPath() const
{
    return QFileInfo(m_newPath.isEmpty() ? m_recordedPath : m_newPath).filePath();
}

bool BrokenLinkEntry::isFixed() const
{
    // The disk is asked at each call, so the answer can change without a new path.
    return !m_newPath.isEmpty() && QFileInfo(QFileInfo(m_newPath).filePath()).isFile();
}

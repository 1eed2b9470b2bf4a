/*
 * Reads a library folder recursively into a tree of nodes, in each folder the subfolders first and
 * then the profiles, both sorted by name. One scanner object serves the whole walk, so the entry
 * count and the truncated flag apply to the entire tree and not to a single folder.
 */
#include "ProfileFinderScan.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// The path is made absolute because scanFolder cuts it by length from the absolute file paths.
ProfileFinderScan::ProfileFinderScan(const QString &libraryFolder)
    : m_library(QDir(libraryFolder).absolutePath())
{
}

QVector<ProfileFinderScan::Node> ProfileFinderScan::scan(const QString &libraryFolder)
{
    ProfileFinderScan scanner(libraryFolder);
    QVector<Node> top;
    scanner.scanFolder(scanner.m_library, top, 0);
    return top;
}

QString ProfileFinderScan::searchText(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral(" |,|-|_"));
    // "Spot 250_xt" becomes "SPOT250XT"; text typed by a user must go through the same function to
    // match.
    return name.split(separators, Qt::SkipEmptyParts).join(QString()).toUpper();
}

void ProfileFinderScan::scanFolder(const QString &folder, QVector<Node> &into, int depth)
{
    // The library folder is depth 0. Folders inside one at depth 12 are still listed, but without
    // children.
    if (depth > MaxDepth || m_truncated)
        return;
    const QDir dir(folder);
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &info : folders) {
        if (info.isSymLink() || info.baseName().toLower() == QLatin1String("icon"))
            continue;
        if (depth == 0) {
            const QString base = info.baseName();
            if (base == QLatin1String("_user") || base == QLatin1String("_cloud") || base == QLatin1String("_temp"))
                continue;
        }
        // Entry 100000 is still taken; the next one sets the flag and ends this level.
        if (++m_entries > MaxEntries) {
            m_truncated = true;
            return;
        }
        Node node;
        node.text = info.baseName().toUpper();
        node.kind = depth == 0 ? QStringLiteral("brand") : QStringLiteral("folder");
        if (depth == 0)
            node.searchText = searchText(info.baseName());
        // The children are filled in before the node is appended, as the append stores a copy. A
        // folder cut short by the limit is still added with what it has.
        scanFolder(info.absoluteFilePath(), node.children, depth + 1);
        into.append(node);
    }
    const QFileInfoList files = dir.entryInfoList(QStringList{QStringLiteral("*.fxl2")},
                                                  QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &info : files) {
        if (info.isSymLink())
            continue;
        if (++m_entries > MaxEntries) {
            m_truncated = true;
            return;
        }
        Node node;
        QString text = info.fileName().toLower();
        // Lower case comes first, so an ending written ".FXL2" is removed as well.
        text.remove(QLatin1String(".fxl2"));
        node.text = text;
        node.kind = QStringLiteral("fixture");
        node.searchText = searchText(text);
        // The extra 1 drops the slash: with library "/lib", "/lib/a/b.fxl2" becomes "a/b.fxl2".
        node.path = info.absoluteFilePath().mid(m_library.size() + 1);
        into.append(node);
    }
}

/*
 * Keeps a fixed table of extra colour-channel kinds and finds rows by channel type id. table()
 * builds the rows on its first call and hands out that same vector afterwards; find() scans it and
 * returns a copy of the matching row.
 */
#include "CFXLColorKind.h"

#include "QtKvlWord.h"

#include <QColor>

namespace {

CFXLColorKind kind(int id, const char *name, const char *shortName, int r, int g, int b)
{
    CFXLColorKind k;
    k.id = id;
    // The text is looked up while the table is built, so a row keeps that wording for the rest of
    // the run.
    k.name = QtKvlWord::tr(QString::fromLatin1(name), 0, -1, false);
    k.shortName = QString::fromLatin1(shortName);
    k.color = QKvlColor(QColor(r, g, b));
    return k;
}

QVector<CFXLColorKind> buildTable()
{
    return {
        kind(31, "White", "NW", 255, 255, 255),
        kind(43, "Warm White", "WW", 254, 255, 178),
        kind(44, "Cold White", "CW", 223, 251, 253),
        kind(45, "Amber", "A", 255, 190, 0),
        kind(46, "Ultra Violet", "UV", 85, 12, 170),
        kind(48, "Lime", "L", 213, 255, 0),
        kind(49, "Blue Green", "BG", 56, 153, 170),
        kind(50, "Light Blue", "LB", 0, 127, 255),
        kind(51, "Purple", "Pu", 20, 0, 255),
        kind(52, "Pink", "Pi", 255, 0, 128),
        kind(53, "Mint", "M", 81, 255, 110),
    };
}

// Built during static initialisation, before any thread starts.
const bool s_tableBuilt = (CFXLColorKind::table(), true);

} // namespace

const QVector<CFXLColorKind> &CFXLColorKind::table()
{
    static const QVector<CFXLColorKind> rows = buildTable();
    return rows;
}

CFXLColorKind CFXLColorKind::find(int id)
{
    for (const CFXLColorKind &row : table()) {
        if (row.id == id)
            return row;
    }
    // The default row has id 0, which no table row uses; find(47), for example, ends here.
    return CFXLColorKind();
}

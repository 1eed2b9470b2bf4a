#include "ColorKindInfo.h"

#include <QColor>
#include <QList>

#include "QtKvlWord.h"

namespace {
QList<ColorKindInfo> colorKindInfoTable()
{
    struct Row
    {
        int id;
        const char *name;
        const char *shortName;
        int r, g, b;
    };
    static const Row rows[] = {
        {31, "White", "NW", 255, 255, 255},      {43, "Warm White", "WW", 254, 255, 178},
        {44, "Cold White", "CW", 223, 251, 253}, {45, "Amber", "A", 255, 190, 0},
        {46, "Ultra Violet", "UV", 85, 12, 170}, {48, "Lime", "L", 213, 255, 0},
        {49, "Blue Green", "BG", 56, 153, 170},  {50, "Light Blue", "LB", 0, 127, 255},
        {51, "Purple", "Pu", 20, 0, 255},        {52, "Pink", "Pi", 255, 0, 128},
        {53, "Mint", "M", 81, 255, 110},
    };
    QList<ColorKindInfo> table;
    for (const Row &row : rows) {
        ColorKindInfo info;
        info.id = row.id;
        info.name = QtKvlWord::tr(QString::fromLatin1(row.name), 0, -1, false);
        info.shortName = QString::fromLatin1(row.shortName);
        info.color = QKvlColor(QColor(row.r, row.g, row.b));
        table.append(info);
    }
    return table;
}
} // namespace

ColorKindInfo colorKindInfo(int id)
{
    static const QList<ColorKindInfo> table = colorKindInfoTable();
    for (const ColorKindInfo &info : table) {
        if (info.id == id && id != 0)
            return info;
    }
    return ColorKindInfo();
}

/*
 * Translates between a view and its three numbers by searching one small constant table, with
 * Editor as the answer to an unknown number.
 */
#include "QTrovaPro2ViewTable.h"

namespace {
const QTrovaPro2ViewTable::Row g_trovaViewRows[QTrovaPro2ViewTable::ViewCount] = {
    {QTrovaPro2ViewTable::Editor, 0, 1, 0},
    {QTrovaPro2ViewTable::StandAlone, 1, 2, 1},
    {QTrovaPro2ViewTable::Simulator, 2, 0, -1},
};
} // namespace

const QTrovaPro2ViewTable::Row &QTrovaPro2ViewTable::row(View view)
{
    const int i = int(view);
    // The enum value is the row's position, so the rows must stay in View order.
    return g_trovaViewRows[i >= 0 && i < ViewCount ? i : 0];
}

QTrovaPro2ViewTable::View QTrovaPro2ViewTable::fromViewMode(int mode)
{
    for (const Row &r : g_trovaViewRows) {
        if (r.viewMode == mode)
            return r.view;
    }
    return Editor;
}

QTrovaPro2ViewTable::View QTrovaPro2ViewTable::fromSwitchId(int id)
{
    for (const Row &r : g_trovaViewRows) {
        if (r.switchId == id)
            return r.view;
    }
    return Editor;
}

QTrovaPro2ViewTable::View QTrovaPro2ViewTable::fromViewIndex(int index)
{
    for (const Row &r : g_trovaViewRows) {
        // Without the test for 0 or more, -1 would find Simulator, whose -1 means "not stored".
        if (index >= 0 && r.viewIndex == index)
            return r.view;
    }
    return Editor;
}

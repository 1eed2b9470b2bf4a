// QStandAloneStyledItemDelegate: glyphs of the scene table.

#include "QStandAloneStyledItemDelegate.h"

#include "CSAConfigScene.h"
#include "CSceneArchi.h"
#include "QKvlStyle.h"
#include "QStandAloneModel.h"
#include "QStandAloneTableView.h"

#include <QPainter>

QStandAloneStyledItemDelegate::QStandAloneStyledItemDelegate(QStandAloneTableView *view)
    : QStyledItemDelegate(view), m_view(view)
{
}

void QStandAloneStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    QKvlStyle *style = QKvlStyle::instance();
    const QStandAloneModel *model = m_view->sceneModel();
    CSAConfigScene *entry = QStandAloneModel::entryOfIndex(index);
    if (!style || !model || !m_view->page() || !entry)
        return;
    int glyph = -1;
    QRect cell = option.rect;
    const int c = index.column();
    if (c == model->column(QStandAloneModel::SceneColumn)) {
        auto *scene = dynamic_cast<CSceneArchi *>(entry->scene());
        glyph = scene && scene->kind() != 0 ? 76 : 70;
        cell = QRect(cell.topLeft(), QSize(cell.height(), cell.height()));
    } else if (c == model->column(QStandAloneModel::LoopColumn)) {
        glyph = entry->loopCount() == 0 ? 58 : -1;
    } else if (c == model->column(QStandAloneModel::ClockColumn)) {
        glyph = entry->triggerCount() > 0 ? 92 : -1;
    } else if (c == model->column(QStandAloneModel::PortColumn)) {
        glyph = entry->port() != 0 ? 92 : -1;
    }
    if (glyph < 0)
        return;
    const int size = qRound(QKvlStyle::scaledValue(12.0f, true));
    const QPixmap pixmap = style->icon(glyph, option.state & QStyle::State_Selected).pixmap(size, size);
    painter->drawPixmap(cell.left() + (cell.width() - size) / 2, cell.top() + (cell.height() - size) / 2, pixmap);
}

// QStandAloneStyledItemDelegate: glyphs of the scene table.

#include "QStandAloneStyledItemDelegate.h"

#include "CSAConfigScene.h"
#include "CSceneArchi.h"
#include "QKvlStyle.h"
#include "QStandAloneModel.h"
#include "QStandAloneTableView.h"

#include <QApplication>
#include <QPainter>

QStandAloneStyledItemDelegate::QStandAloneStyledItemDelegate(QStandAloneTableView *view)
    : QStyledItemDelegate(view), m_view(view)
{
}

// Paints the cell in two layers: the standard content, then at most one glyph centred over it. The
// glyph is chosen from the entry behind the row, not from data in the cell.
void QStandAloneStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QKvlStyle *style = QKvlStyle::instance();
    const QStandAloneModel *model = m_view->sceneModel();
    CSAConfigScene *entry = QStandAloneModel::entryOfIndex(index);
    // Covers each pointer used further down, so a cell without style, model, page or entry gets
    // the standard painting only.
    const bool marked = style && model && m_view->page() && entry;
    if (marked && index.column() == model->column(QStandAloneModel::SceneColumn)) {
        // The scene's name starts right of its kind mark: the cell's
        // background first, then the text in the rest of the cell.
        QStyleOptionViewItem background(option);
        initStyleOption(&background, index);
        background.text.clear();
        // An option without a widget falls back to the application's style.
        QStyle *drawer = option.widget ? option.widget->style() : QApplication::style();
        drawer->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        QStyleOptionViewItem text(option);
        // The text starts one cell height to the right: in a cell 24 high it moves by 24, leaving
        // a square for the glyph.
        text.rect.setLeft(option.rect.left() + option.rect.height());
        QStyledItemDelegate::paint(painter, text, index);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    if (!marked)
        return;
    int glyph = -1;
    QRect cell = option.rect;
    const int c = index.column();
    if (c == model->column(QStandAloneModel::SceneColumn)) {
        auto *scene = dynamic_cast<CSceneArchi *>(entry->scene());
        // An entry whose scene is not a CSceneArchi, or has kind 0, gets glyph 70.
        glyph = scene && scene->kind() != 0 ? 76 : 70;
        cell = QRect(cell.topLeft(), QSize(cell.height(), cell.height()));
    } else if (c == model->column(QStandAloneModel::LoopColumn)) {
        // Only 0 draws the glyph; a positive count is shown as text by the model.
        glyph = entry->loopCount() == 0 ? 58 : -1;
    } else if (c == model->column(QStandAloneModel::ClockColumn)) {
        // When the table is not extended, the clock and port columns are -1, so neither branch can
        // match.
        glyph = entry->triggerCount() > 0 ? 92 : -1;
    } else if (c == model->column(QStandAloneModel::PortColumn)) {
        glyph = entry->port() != 0 ? 92 : -1;
    }
    if (glyph < 0)
        return;
    const int size = qRound(QKvlStyle::scaledValue(12.0f, true));
    const QPixmap pixmap = style->icon(glyph, option.state & QStyle::State_Selected).pixmap(size, size);
    // A glyph of 12 in a cell 40 wide and 24 high is drawn 14 from the left and 6 from the top.
    painter->drawPixmap(cell.left() + (cell.width() - size) / 2, cell.top() + (cell.height() - size) / 2, pixmap);
}

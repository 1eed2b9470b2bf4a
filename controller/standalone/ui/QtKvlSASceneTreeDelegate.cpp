// QtKvlSASceneTreeDelegate: row painting of the stand-alone scene tree.

#include "QtKvlSASceneTreeDelegate.h"

#include "QKvlStyle.h"
#include "QtKvlSASceneTree.h"
#include "QtKvlSASceneTreeItem.h"

#include <QApplication>
#include <QPainter>

namespace {

int sceneDelegateScaled(float value)
{
    return int(QKvlStyle::scaledValue(value, true));
}

QColor sceneDelegateColor(int index, const QColor &fallback)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style && index < style->colorCount() ? style->color(index) : fallback;
}

} // namespace

// The icon size is scaled once here, so a later change of scale does not reach an existing
// delegate.
QtKvlSASceneTreeDelegate::QtKvlSASceneTreeDelegate(QtKvlSASceneTree *tree)
    : QStyledItemDelegate(tree), m_iconSize(sceneDelegateScaled(12)), m_tree(tree)
{
}

// Fills the row colour first, then lets the style draw its selection and hover panel, then adds
// pictures and text by hand for columns 0 and 2.
void QtKvlSASceneTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool zoneRow = QtKvlSASceneTreeItem::zoneOfIndex(index) != nullptr;
    painter->save();
    painter->fillRect(opt.rect, zoneRow ? m_tree->zoneRowColor() : m_tree->sceneRowColor());
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QPixmap pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
    if (index.column() == 0) {
        // The panel copy loses text and icon so that the style draws neither. opt keeps both,
        // because the icon and text rectangles of a zone row are computed from it.
        QStyleOptionViewItem panel = opt;
        panel.text.clear();
        panel.icon = QIcon();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
        QRect textRect;
        if (zoneRow) {
            const QRect iconRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
            if (!pixmap.isNull())
                painter->drawPixmap(QRect(iconRect.topLeft(), QSize(m_iconSize, m_iconSize)), pixmap);
            textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
            textRect.setLeft(textRect.left() + sceneDelegateScaled(4));
        } else {
            // The pixmap width is in device pixels while painting uses logical ones: 56 pixels at
            // ratio 2 take up 28.
            const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
            const int width = int(pixmap.width() / ratio);
            if (!pixmap.isNull())
                painter->drawPixmap(QPoint(0, opt.rect.top()), pixmap);
            textRect = QRect(sceneDelegateScaled(4) + width, opt.rect.top(), opt.rect.right() - width, opt.rect.height());
        }
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setFont(opt.font);
        painter->setPen(selected ? sceneDelegateColor(11, Qt::white) : sceneDelegateColor(8, Qt::lightGray));
        painter->drawText(textRect, int(opt.displayAlignment),
                          opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textRect.width()));
    } else if (index.column() == 2) {
        QStyleOptionViewItem panel = opt;
        panel.icon = QIcon();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
        if (!pixmap.isNull()) {
            QRect target(QPoint(0, 0), QSize(m_iconSize, m_iconSize));
            // The mark keeps its square size and is centred, however wide or high the cell is.
            target.moveCenter(opt.rect.center());
            painter->drawPixmap(target, pixmap);
        }
    } else {
        // Other columns use the standard painting with the untouched option, over the row colour
        // filled above. The painter is restored first because this branch returns early and save()
        // needs its match.
        painter->restore();
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->restore();
}

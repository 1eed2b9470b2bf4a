#pragma once

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "QTouchControlSelection.h"

class AdjustingScrollArea;
class QAbstractButton;
class QAction;
class QDropEvent;
class QButtonGroup;
class QHBoxLayout;
class QImageButton;
class QLabel;
class QMenu;
class QToolButton;
class QtKvlCustomTabItem;

// Horizontal row of tab buttons with scroll arrows (shown when the tabs do
// not fit) and an add button. The row owns no pages: it reports what the
// user does through signals and the owner changes the tabs. Tabs can be
// reordered by dragging them within the row; a widget dragged from the
// touch designer switches tabs while it hovers over them.
class QtKvlCustomTabWidget : public QWidget, public QTouchControlSelection
{
    Q_OBJECT
public:
    explicit QtKvlCustomTabWidget(const QString &title = QString(), QWidget *parent = nullptr, bool showColors = false);
    ~QtKvlCustomTabWidget() override;

    void addTab(int id, const QString &text, const QColor &color = QColor());
    void removeTab(int index);
    void clear();
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    void setTabColor(int index, const QColor &color);
    void setTabText(int index, const QString &text);
    void addMenuAction(QAction *action);
    void setEditable(bool editable);
    void setCanAdd(bool canAdd);
    void setCanDelete(bool canDelete);
    void setDeleteProtection(int protection) { m_deleteProtection = protection; }
    void setFirstTabMovable(bool movable) { m_firstTabMovable = movable; }
    QImageButton *addButton() const { return m_addButton; }
    bool isDragSwitching() const { return m_dragSwitching; }

    QtKvlCustomTabItem *item(int id) const;
    QColor currentColor() const { return m_currentColor; }
    QToolButton *scrollLeftButton() const { return m_scrollLeft; }
    QToolButton *scrollRightButton() const { return m_scrollRight; }
    AdjustingScrollArea *scrollArea() const { return m_scrollArea; }
    QMenu *menu() const { return m_menu; }
    QTimer *hoverTimer() { return &m_hoverTimer; }
    int dragFrom() const { return m_dragFrom; }
    int dropTarget() const { return m_dropTarget; }
    int hoverTarget() const { return m_hoverTarget; }

signals:
    void tabItemChanged(int id);
    void editTabItem(int id);
    void deleteTabItem(int id);
    void insertTabItem();
    void tabMoved(int iFrom, int iTo);
    void actionTriggered(int index, QAction *pAction);

protected slots:
    void onItemPressed(QAbstractButton *button);
    void onItemEditClicked();
    void onItemDeleteClicked();
    void onScrollButtonsClicked();
    void onAddItemClicked();
    void onDragTabChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Runs the context menu at a global position; the chosen action or null.
    virtual QAction *execMenu(const QPoint &globalPos);

private:
    void updateItemFlags();
    void relayout();
    void stopHoverTimer();
    bool isOwnItem(QObject *object) const;
    QtKvlCustomTabItem *draggedItem(const QDropEvent *event) const;
    QRect buttonRect(QAbstractButton *button) const;

    QColor m_currentColor;
    QButtonGroup *m_group = nullptr;
    QWidget *m_titleWidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    AdjustingScrollArea *m_scrollArea = nullptr;
    QWidget *m_strip = nullptr;
    QHBoxLayout *m_stripLayout = nullptr;
    QImageButton *m_addButton = nullptr;
    QToolButton *m_scrollLeft = nullptr;
    QToolButton *m_scrollRight = nullptr;
    bool m_showColors = false;
    bool m_canAdd = true;
    bool m_canDelete = true;
    int m_rowHeight = 40;
    int m_spacing = 1;
    int m_dragFrom = -1;
    int m_dropTarget = -1;
    int m_hoverTarget = -1;
    int m_deleteProtection = 0;
    bool m_firstTabMovable = false;
    QMenu *m_menu = nullptr;
    QTimer m_hoverTimer;
    QMetaObject::Connection m_hoverConnection;
    bool m_dragSwitching = false;
    // The tab of this row being dragged, between its drag start and end.
    QPointer<QtKvlCustomTabItem> m_ownDrag;
};

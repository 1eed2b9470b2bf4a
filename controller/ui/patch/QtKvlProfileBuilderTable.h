#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class CFXLChannel;
class QLabel;
class QVBoxLayout;
class QtKvlProfileBuilderTableItem;

// The channel rows of the quick profile builder: one row per channel of the
// profile's mode, in mode order; a click selects a row, a selected row is
// dragged by its handle to another place (the view moves the channel).
class QtKvlProfileBuilderTable : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlProfileBuilderTable(QWidget *parent = nullptr);

    // The private drag key of a row being moved.
    static QString dragKey();

    virtual void addChannel(CFXLChannel *channel);
    virtual void clearSelection(bool notify);
    virtual void selectChannel(CFXLChannel *channel, bool notify);
    virtual void unselectChannel(CFXLChannel *channel, bool notify);
    virtual void setAnchorChannel(CFXLChannel *channel);
    virtual void selectRange(CFXLChannel *channel, bool notify);
    virtual void updateSelection();
    virtual void invalidateRows();
    virtual void clearRows();
    virtual void removeRow(int index);
    virtual void removeChannel(CFXLChannel *channel);
    virtual QColor dropIndicatorColor() const;

    const QList<QtKvlProfileBuilderTableItem *> &rows() const { return m_rows; }
    const QList<CFXLChannel *> &selectedChannels() const { return m_selected; }
    QLabel *dropIndicator() const { return m_indicator; }

    // The index a drop at pos puts each selected channel at, as the drop
    // does it; empty when nothing would move.
    QList<QPair<CFXLChannel *, int>> dropTargets(const QPoint &pos) const;

signals:
    void selectionChanged();
    void channelMoved(CFXLChannel *channel, int index);
    void deleteChannelClicked(CFXLChannel *channel);
    void channelClicked(CFXLChannel *channel);

public slots:
    void onLineClicked(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int rowAt(const QPoint &pos) const;
    int rowOf(const CFXLChannel *channel) const;

    QList<QtKvlProfileBuilderTableItem *> m_rows;
    QList<CFXLChannel *> m_selected;
    CFXLChannel *m_anchor = nullptr;
    bool m_bulk = false;
    QLabel *m_indicator = nullptr;
    QVBoxLayout *m_rowLayout = nullptr;
};

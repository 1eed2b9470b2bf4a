#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPoint>

class QImageButton;
class QLabel;

// One tab of the tab row: a checkable button with an optional coloured dot,
// a title and a small delete button. A double-click asks for a rename; a
// left-button drag carries the tab's index to the row.
class QtKvlCustomTabItem : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool m_bDeleteDisable READ isDeleteDisabled WRITE setDeleteDisabled)
public:
    QtKvlCustomTabItem(const QString &text, const QColor &color, QWidget *parent = nullptr, bool showColor = false);

    virtual void setCurrent(bool current);
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setText(const QString &text);
    QString text() const;
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    bool isDeleteDisabled() const { return m_deleteDisabled; }
    void setDeleteDisabled(bool disabled) { m_deleteDisabled = disabled; }
    void refresh();

    QLabel *dot() const { return m_dot; }
    QLabel *titleLabel() const { return m_title; }
    QImageButton *deleteButton() const { return m_deleteButton; }

    QSize sizeHint() const override;

signals:
    void editCalled();
    void deleteCalled();
    // Around the drag of this tab, so that the row knows the drag is its own.
    void dragStarted();
    void dragEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void nextCheckState() override;

private:
    void drawDot();

    int m_itemHeight = 40;
    QColor m_color;
    bool m_deleteDisabled = false;
    QLabel *m_dot = nullptr;
    QLabel *m_title = nullptr;
    QImageButton *m_deleteButton = nullptr;
    QPoint m_dragStart;
    bool m_showColor = false;
    int m_index = -1;
};

#pragma once

#include <QList>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidgetFoldableListItem;

// A titled list of palette tiles that folds away by its title's button or a
// double click on the title.
class QWidgetFoldableList : public QWidget
{
    Q_OBJECT
public:
    // Lays the palette window out as one scrolling column of lists, top
    // aligned, and returns the column's layout the lists go into.
    static QVBoxLayout *buildListColumn(QWidget *window);

    QWidgetFoldableList(QWidget *parent, bool separator);

    void setTitle(const QString &text);
    QString title() const;
    void addItem(QWidgetFoldableListItem *tile);
    const QList<QWidgetFoldableListItem *> &items() const { return m_items; }
    bool isExpanded() const { return m_expanded; }
    QWidget *titleWidget() const { return m_title; }
    QWidget *contentWidget() const { return m_content; }
    QPushButton *foldButton() const { return m_fold; }
    QFrame *separator() const { return m_separator; }

public slots:
    void expandClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QWidget *m_title = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_fold = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QFrame *m_separator = nullptr;
    bool m_expanded = true;
    bool m_hasSeparator;
    QList<QWidgetFoldableListItem *> m_items;
};

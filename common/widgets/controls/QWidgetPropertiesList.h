#pragma once

#include <QList>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class QWidgetPropertiesListItem;

// A vertically scrolling form of labelled rows. Rows are added, never
// removed: a panel that needs other rows is replaced as a whole.
class QWidgetPropertiesList : public QWidget
{
public:
    explicit QWidgetPropertiesList(QWidget *parent = nullptr);

    // The label text comes translated; a negative stretch gives the editor
    // none.
    QWidgetPropertiesListItem *addItem(const QString &label, QWidget *editor, int stretch = -1);
    // A row whose editor takes the whole width.
    QWidgetPropertiesListItem *addUnlabelledItem(QWidget *editor, int stretch = -1);

    const QList<QWidgetPropertiesListItem *> &items() const { return m_items; }
    QScrollArea *scrollArea() const { return m_scrollArea; }

private:
    QVBoxLayout *m_mainLayout = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QList<QWidgetPropertiesListItem *> m_items;
};

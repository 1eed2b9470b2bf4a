#pragma once

#include <QWidget>

class QAction;
class QActionGroup;
class QVBoxLayout;
class QWidgetGridColor;

// The favourites side of the colour dialog: a scrolled column of colour
// grids and a tool bar to add or delete a custom colour.
class QWidgetControlColorFavorites : public QWidget
{
    Q_OBJECT

public:
    explicit QWidgetControlColorFavorites(QWidget *parent = nullptr);
    ~QWidgetControlColorFavorites() override;

    void addGrid(QWidgetGridColor *grid);
    QAction *addAction() const { return m_addAction; }
    QAction *deleteAction() const { return m_deleteAction; }

public slots:
    void onToolbarTriggered(QAction *action);

signals:
    void addCustomColor();
    void deleteCustomColor();

private:
    QVBoxLayout *m_gridLayout = nullptr;
    QActionGroup *m_actions = nullptr;
    QAction *m_addAction = nullptr;
    QAction *m_deleteAction = nullptr;
};

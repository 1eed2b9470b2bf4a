#pragma once

#include <QList>
#include <QWidgetAction>

// Puts a row of icon buttons into a menu, one per icon action; clicking one
// emits triggered(QAction*) with that action and closes the menu.
class QIconListAction : public QWidgetAction
{
    Q_OBJECT
public:
    explicit QIconListAction(QObject *parent = nullptr);

    void addIconAction(QAction *action);
    QList<QAction *> iconActions() const { return m_actions; }

signals:
    void triggered(QAction *action);

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QList<QAction *> m_actions;
};

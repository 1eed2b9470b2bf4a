#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QButtonGroup;
class QHBoxLayout;
class QLabel;

// A row of small icon buttons, one per action, with an optional title; the
// widget that QIconListAction puts into each menu.
class QIconListSelector : public QWidget
{
    Q_OBJECT
public:
    QIconListSelector(const QList<QAction *> &actions, const QString &title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    QButtonGroup *buttonGroup() const { return m_group; }

signals:
    void iconSelected(int index);

private:
    QLabel *m_titleLabel = nullptr;
    QHBoxLayout *m_row = nullptr;
    QButtonGroup *m_group = nullptr;
    QList<QAction *> m_actions;
};

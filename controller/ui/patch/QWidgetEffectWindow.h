#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;
class QWidgetEffectList;

// The scrolling effect palette: effect tile lists, one under the other.
class QWidgetEffectWindow : public QWidget
{
public:
    explicit QWidgetEffectWindow(QWidget *parent = nullptr);

    void addList(QWidgetEffectList *list);
    const QList<QWidgetEffectList *> &lists() const { return m_lists; }
    // 1: the colour lists only; 2: the DALI lists only; anything else: the
    // other lists.
    void showListsOfKind(int filter);

private:
    QVBoxLayout *m_inner = nullptr;
    QList<QWidgetEffectList *> m_lists;
};

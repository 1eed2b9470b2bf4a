#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;
class QWidgetFoldableList;

// The scrolling fixture-type palette, one list per protocol, ending in the
// "Patch" and "RDM" buttons.
class QWidgetProtocolsWindow : public QWidget
{
public:
    explicit QWidgetProtocolsWindow(QWidget *parent = nullptr);

    void addList(QWidgetFoldableList *list);
    const QList<QWidgetFoldableList *> &lists() const { return m_lists; }
    void addPatchButton();
    QPushButton *patchButton() const { return m_patch; }
    QPushButton *rdmButton() const { return m_rdm; }

private:
    QVBoxLayout *m_inner = nullptr;
    QList<QWidgetFoldableList *> m_lists;
    QVBoxLayout *m_buttons = nullptr;
    QPushButton *m_patch = nullptr;
    QPushButton *m_rdm = nullptr;
};

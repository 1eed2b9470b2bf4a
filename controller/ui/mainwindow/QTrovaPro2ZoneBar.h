#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class CArea;
class CShowArchi;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QToolButton;

// The row of zone buttons above the main window's views: one checkable
// button per zone of the project, in the zone's colour, with the one whose
// button is down being the current zone; a button to add a zone. A double
// click on a zone edits it; its context menu edits or removes it. The row
// only asks (signals); the main window makes the undo commands.
class QTrovaPro2ZoneBar : public QWidget
{
    Q_OBJECT
public:
    explicit QTrovaPro2ZoneBar(QWidget *parent = nullptr);
    ~QTrovaPro2ZoneBar() override;

    // Rebuilds the buttons from the project's zones; the current zone stays
    // when it is still there, else the first zone becomes current.
    void setProject(CShowArchi *project);
    void refresh();
    CArea *currentArea() const;
    void setCurrentArea(CArea *area);
    QPushButton *buttonOf(CArea *area) const;
    QToolButton *addButton() const { return m_add; }
    int zoneCount() const { return m_areas.size(); }

signals:
    void currentAreaChanged(CArea *area);
    void addRequested();
    void editRequested(CArea *area);
    void colorRequested(CArea *area);
    void removeRequested(CArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showZoneMenu(QPushButton *button, const QPoint &globalPos);

    CShowArchi *m_project = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QButtonGroup *m_group = nullptr;
    QToolButton *m_add = nullptr;
    QList<CArea *> m_areas;
    QList<QPushButton *> m_buttons;
    CArea *m_current = nullptr;
};

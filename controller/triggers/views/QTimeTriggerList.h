#pragma once

#include <QDate>
#include <QList>
#include <QTime>
#include <QWidget>

class CSAConfigScene;
class CSATriggerAction;
class CTimeTrigger;
class QTimeTriggerListItem;
class QVBoxLayout;

// The lines of the day list in the order of their firing times; lines at
// the same time keep the order in which they were added.
class QTimeTriggerList : public QWidget
{
    Q_OBJECT
public:
    QTimeTriggerList(const QDate &date, QWidget *parent = nullptr);

    void addAction(CSATriggerAction *action);
    void insertLine(QTimeTriggerListItem *line, int index);
    // -1 (append) for a null trigger, else the first line firing later.
    int insertIndexFor(const CTimeTrigger *trigger) const;
    // The time of day the trigger fires on the list's date; null for a mode
    // without one (sorts before every valid time).
    QTime timeOnDate(const CTimeTrigger *trigger) const;
    void refreshLines();

    int lineCount() const { return m_lines.size(); }
    QTimeTriggerListItem *lineAt(int index) const { return m_lines.value(index); }

public slots:
    void onEditClicked(CSAConfigScene *entry);

private:
    static const CTimeTrigger *triggerOfAction(const CSATriggerAction *action);

    QDate m_date;
    QList<QTimeTriggerListItem *> m_lines;
    // The firing time of each line on the list's date, in list order.
    QList<QTime> m_lineTimes;
    QVBoxLayout *m_lineLayout = nullptr;
};

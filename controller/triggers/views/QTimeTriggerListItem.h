#pragma once

#include <QDate>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class CSAConfigScene;
class CSATriggerAction;

// One line of the day list: what one action of a firing calendar rule does,
// the zone it acts on and the firing time, painted from a cached picture.
class QTimeTriggerListItem : public QWidget
{
    Q_OBJECT
public:
    QTimeTriggerListItem(CSATriggerAction *action, const QDate &date, QWidget *parent = nullptr);

    void relayout();
    CSATriggerAction *action() const { return m_action; }
    CSAConfigScene *sceneEntry() const { return m_sceneEntry; }
    const QString &actionText() const { return m_actionText; }
    const QString &zoneText() const { return m_zoneText; }
    const QString &mainText() const { return m_mainText; }
    const QString &subText() const { return m_subText; }
    int rebuildCount() const { return m_rebuilds; }

signals:
    void editClicked(CSAConfigScene *entry);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildActionTexts();

    QDate m_date;
    CSATriggerAction *m_action;
    CSAConfigScene *m_sceneEntry;
    QRect m_actionArea;
    QRect m_zoneArea;
    QRect m_timeArea;
    QRect m_subArea;
    QString m_actionText;
    QString m_zoneText;
    QString m_mainText;
    QString m_subText;
    QPixmap m_picture;
    bool m_stale = true;
    int m_rebuilds = 0;
};

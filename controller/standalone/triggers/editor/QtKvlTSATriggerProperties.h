#pragma once

#include "CSATriggerData.h"
#include "ISATriggerPanel.h"

#include <QList>
#include <QWidget>

class CSAControllerDevice;
class CSATrigger;
class QFrame;
class QLabel;
class QVBoxLayout;
class QtKvlTSATriggerPropertiesElement;
class QtKvlTSATriggerPropertiesElementAction;
class QtKvlTSATriggerPropertiesElementCondition;

// The right-hand panel of the rule editor: the triggering event, the
// conditions and the actions of one rule, one row each. It edits a working
// copy of the rule, never the rule: the rows edit their own copies of the
// element values, the panel gathers them and announces each change with
// triggerEdited. Elements made with a row's plus button belong to the
// working copy until the dialog stores it; the panel deletes such an element
// when its row is removed with the minus button. A rule the system derived
// from scene entries is shown locked.
class QtKvlTSATriggerProperties : public QWidget, public ISATriggerPanel
{
    Q_OBJECT
public:
    explicit QtKvlTSATriggerProperties(QWidget *parent = nullptr);

    virtual void setTriggerData(CSATrigger *rule, const CSATriggerData &data);
    virtual void setTrigger(CSATrigger *rule);
    virtual void updateView();

    // Gathers the working copy from the rows and returns it.
    CSATriggerData triggerData();
    CSATrigger *trigger() const { return m_rule; }
    // The controller of the rule shown, or null.
    CSAControllerDevice *device() const;
    CSAControllerDevice *shownDevice() const override { return device(); }
    bool isLocked() const;
    // The first row (event, conditions, actions) that shows a refused value,
    // or null.
    QtKvlTSATriggerPropertiesElement *refusingRow() const;

    QtKvlTSATriggerPropertiesElementCondition *eventRow() const { return m_eventRow; }
    const QList<QtKvlTSATriggerPropertiesElementCondition *> &conditionRows() const { return m_conditionRows; }
    const QList<QtKvlTSATriggerPropertiesElementAction *> &actionRows() const { return m_actionRows; }
    QLabel *eventCaption() const { return m_eventCaption; }
    QLabel *conditionsCaption() const { return m_conditionsCaption; }
    QLabel *actionsCaption() const { return m_actionsCaption; }
    QWidget *contentWidget() const { return m_content; }

signals:
    void triggerEdited();

public slots:
    void onElementMinusButtonClicked();
    void onElementPlusButtonClicked();
    void onElementEdited();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void gather();
    QLabel *caption(const QString &text);
    QFrame *separator();
    void dropRow(QWidget *row);
    void updateConditionRows(bool locked);
    void updateActionRows(bool locked);
    QtKvlTSATriggerPropertiesElementCondition *newConditionRow(int position);
    QtKvlTSATriggerPropertiesElementAction *newActionRow(int position);

    CSATrigger *m_rule = nullptr;
    CSATriggerData m_data;
    QtKvlTSATriggerPropertiesElementCondition *m_eventRow = nullptr;
    QList<QtKvlTSATriggerPropertiesElementCondition *> m_conditionRows;
    QList<QtKvlTSATriggerPropertiesElementAction *> m_actionRows;
    QWidget *m_content = nullptr;
    QLabel *m_eventCaption = nullptr;
    QLabel *m_conditionsCaption = nullptr;
    QLabel *m_actionsCaption = nullptr;
    QFrame *m_firstLine = nullptr;
    QFrame *m_secondLine = nullptr;
    QVBoxLayout *m_eventLayout = nullptr;
    QVBoxLayout *m_conditionsLayout = nullptr;
    QVBoxLayout *m_actionsLayout = nullptr;
};

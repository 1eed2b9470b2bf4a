#pragma once

#include <QPair>
#include <QWidget>

class CTimeTrigger;
class QClearableButton;
class QImageButton;
class QLabel;

// One line of the creation dialog: the texts of a calendar trigger as
// edited in the dialog (its pending text form), an edit button that opens
// the calendar trigger dialog and a delete button. Editing never changes
// the trigger object itself.
class QtKvlTimeTriggerCreationTableItem : public QWidget
{
    Q_OBJECT

public:
    QtKvlTimeTriggerCreationTableItem(CTimeTrigger *trigger, QWidget *parent);

    virtual void setTrigger(CTimeTrigger *trigger);
    virtual void refresh();
    CTimeTrigger *trigger() const { return m_trigger; }
    QString pendingText() const { return m_pendingText; }
    QPair<CTimeTrigger *, QString> pendingEdit() const { return {m_trigger, m_pendingText}; }

    QLabel *mainLabel() const { return m_main; }
    QLabel *subLabel() const { return m_sub; }
    QClearableButton *editButton() const { return m_edit; }
    QImageButton *deleteButton() const { return m_delete; }

signals:
    void deleteButtonClicked(CTimeTrigger *trigger);

public slots:
    void onDeleteButtonClicked();
    void onEditButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CTimeTrigger *m_trigger = nullptr;
    QString m_pendingText;
    QLabel *m_main = nullptr;
    QLabel *m_sub = nullptr;
    QClearableButton *m_edit = nullptr;
    QImageButton *m_delete = nullptr;
};

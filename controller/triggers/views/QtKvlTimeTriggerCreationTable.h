#pragma once

#include <QList>
#include <QWidget>

class CTimeTrigger;
class QVBoxLayout;
class QtKvlTimeTriggerCreationTableItem;

// The lines of the creation dialog, top-aligned above a stretch; a line
// whose delete button was clicked goes on the next pass of the event loop.
class QtKvlTimeTriggerCreationTable : public QWidget
{
    Q_OBJECT

public:
    explicit QtKvlTimeTriggerCreationTable(QWidget *parent = nullptr);

    virtual void addLine(CTimeTrigger *trigger);
    virtual void clearLines();
    virtual void removeLineAt(int index);

    int lineCount() const { return m_lines.size(); }
    QtKvlTimeTriggerCreationTableItem *lineAt(int index) const;
    QtKvlTimeTriggerCreationTableItem *lineForTrigger(const CTimeTrigger *trigger) const;

public slots:
    virtual void onLineDeleted(CTimeTrigger *trigger);
    virtual void OnUpdateView() {}

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QtKvlTimeTriggerCreationTableItem *> m_lines;
    QVBoxLayout *m_linesLayout = nullptr;
};

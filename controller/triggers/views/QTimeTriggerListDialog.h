#pragma once

#include "QDialogBorderless.h"

#include <QDate>

class QTimeTriggerList;

// Read-only list of what the calendar rules do on one day: one line per
// action of every firing rule, in the order of the firing times.
class QTimeTriggerListDialog : public QDialogBorderless
{
    Q_OBJECT
public:
    QTimeTriggerListDialog(const QDate &date, QWidget *parent = nullptr);

    QTimeTriggerList *list() const { return m_list; }
    QDate date() const { return m_date; }

public slots:
    void accept() override;
    void reject() override;

private:
    void fillLines();

    QDate m_date;
    QTimeTriggerList *m_list = nullptr;
};

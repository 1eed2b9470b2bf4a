#pragma once

#include <QList>
#include <QPair>
#include <QPointer>

#include "QDaliBusAccess.h"
#include "QDialogBorderless.h"

class QBusyIndicator;
class QKvlComboBox;
class QLabel;
class QVBoxLayout;

// Lets the user pick one DALI line of an active controller device of the
// stand-alone configuration and reads its installation (gear and groups)
// into a DALI bus of the show. A busy overlay covers the dialog while the
// reading runs; its outcome is reported through the program's messages.
class QDialogGetDaliBus : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogGetDaliBus(QWidget *parent, int targetBus, QDaliBusAccess *access = QDaliBusAccess::instance());

    // (device, universe) positions of the chosen line; (-1, -1) for the
    // placeholder entry.
    QPair<int, int> selectedLine() const;
    QList<QPair<int, int>> lines() const { return m_lines; }
    int targetBus() const { return m_targetBus; }
    bool isReading() const { return m_reading; }
    QKvlComboBox *lineList() const { return m_lineList; }
    QBusyIndicator *busyIndicator() const { return m_busy; }

public slots:
    void accept() override;
    void reject() override;
    void onDaliRefreshFinished(int bus, bool success, const QString &error);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillLines();
    void report(const QString &title, const QString &text);

    QBusyIndicator *m_busy = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    QKvlComboBox *m_lineList = nullptr;
    QList<QPair<int, int>> m_lines;
    int m_targetBus = 0;
    bool m_reading = false;
    QPointer<QDaliBusAccess> m_access;
};

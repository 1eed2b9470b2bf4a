#pragma once

#include <QWidget>

class QScrollArea;
class QSynchroList;

// The Synchro tab: the synchronisation grid of the controllers of the
// selected device's family, in a scroll area.
class QSynchroView : public QWidget
{
    Q_OBJECT
public:
    explicit QSynchroView(QWidget *parent = nullptr);

    virtual void setupLayout();
    void setDeviceType(int typeId);
    int deviceType() const { return m_typeId; }
    bool isEmpty() const;
    QSynchroList *list() const { return m_list; }

public slots:
    void refresh();
    void OnUpdateView() { refresh(); }

private:
    int m_typeId = -1;
    QSynchroList *m_list = nullptr;
    QScrollArea *m_area = nullptr;
};

#pragma once

#include <QList>
#include <QWidget>

class BrokenLinkEntry;
class QScrollArea;
class QtKvlBrokenLinkFixerTable;

// The list of missing files in a scroll area; owns the entries.
class QtKvlBrokenLinkFixerView : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlBrokenLinkFixerView(QWidget *parent = nullptr);
    ~QtKvlBrokenLinkFixerView() override;

    // Takes the entry; returns the number of entries.
    int addEntry(BrokenLinkEntry *entry);
    const QList<BrokenLinkEntry *> &entries() const { return m_entries; }
    bool hasFrameLink() const { return m_frameLink; }
    void setFrameLink(bool on) { m_frameLink = on; }
    QtKvlBrokenLinkFixerTable *table() const { return m_table; }

private:
    QList<BrokenLinkEntry *> m_entries;
    bool m_frameLink = false;
    QtKvlBrokenLinkFixerTable *m_table = nullptr;
    QScrollArea *m_scroll = nullptr;
};

#pragma once

#include "CSAConfigScene.h"

#include <QList>
#include <QWidget>

class CSADeviceInterface;
class QHBoxLayout;
class QLabel;
class QtKvlSimDeviceItemWidget;

// The simulator's row of device cards, one per controller of the current
// stand-alone configuration in configuration order, and a placeholder text
// while there is none.
class QtKvlSimDeviceListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlSimDeviceListWidget(QWidget *parent = nullptr);

    int cardCount() const { return m_cards.size(); }
    QtKvlSimDeviceItemWidget *cardAt(int index) const { return m_cards.value(index, nullptr); }
    QWidget *placeholder() const { return m_placeholder; }
    QLabel *placeholderLabel() const { return m_placeholderLabel; }
    // Every card removed.
    void clearDevices();
    // The cards in step with the configuration's controllers without
    // touching the cards that already show theirs; false when a card was
    // made, removed or handed another device. The caller holds
    // QTimerLocker.
    bool syncDevices();
    // The controllers of the current configuration, in order.
    static QList<CSADeviceInterface *> controllers();

signals:
    void sceneClicked(CSAConfigScene *entry);
    void sceneStateChanged(CSAConfigScene *entry);

public slots:
    void OnUpdateView();

private:
    // refreshAll: every card shows its device again (texts, pages).
    bool sync(bool refreshAll);
    void removeCard(int index);

    QHBoxLayout *m_layout = nullptr;
    QWidget *m_placeholder = nullptr;
    QLabel *m_placeholderLabel = nullptr;
    QList<QtKvlSimDeviceItemWidget *> m_cards;
};

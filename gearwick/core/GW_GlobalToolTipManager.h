#pragma once

#include <QHash>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

class GW_ApplicationManager;

// The one help line of the main window: the text of the most recently
// entered tool-tip area that has not been left.
class GW_GlobalToolTipManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY toolTipChanged)

public:
    explicit GW_GlobalToolTipManager(GW_ApplicationManager *manager, QObject *parent = nullptr);

    QString toolTip() const;
    Q_INVOKABLE void addToolTip(const QString &aElementUID, const QString &aToolTip);
    Q_INVOKABLE void removeToolTip(const QString &aElementUID);

signals:
    void toolTipChanged();

private:
    GW_ApplicationManager *m_manager;
    QStringList m_entered;
    QHash<QString, QString> m_texts;
    mutable QReadWriteLock m_lock;
};

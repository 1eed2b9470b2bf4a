#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>

// The console's lines as a list model, oldest first: a new line is one
// appended row, so a view lays out only what it shows. It keeps the last
// lineLimit lines; past it the oldest rows go.
class GW_ConsoleLogModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    static constexpr int lineLimit = 10000;

    enum Roles { LineRole = Qt::UserRole + 1 };

    explicit GW_ConsoleLogModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QStringList &lines() const { return m_lines; }
    void append(const QString &line);
    void clear();

signals:
    void countChanged();

private:
    QStringList m_lines;
};

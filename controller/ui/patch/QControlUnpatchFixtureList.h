#pragma once

#include <QList>
#include <QPointer>
#include <QTreeView>

class CDaliGroup;
class CFixture;
class QStandardItem;
class QUnpatchListItemModel;

// A list of the items not patched yet, one kind per list (0 DMX fixtures,
// 1 DALI gears, 2 DALI groups, 3 LED-pixel fixtures), from which the user
// drags rows onto the patch grid of the same page. A drop target takes the
// rows selected in this list (selectedObjects), never what the payload says.
class QControlUnpatchFixtureList : public QTreeView
{
    Q_OBJECT
public:
    enum Type { DmxFixtures = 0, DaliGears = 1, DaliGroups = 2, LedPixelFixtures = 3 };

    QControlUnpatchFixtureList(int type, QWidget *parent = nullptr);

    int type() const { return m_type; }
    QUnpatchListItemModel *listModel() const { return m_model; }
    // "UnPatchedGroup" for the group list, "UnPatchedFixture" for the others.
    QString mimeKey() const;

    // The objects of the selected rows, in row order; rows without an
    // object are skipped.
    QList<void *> selectedObjects() const;
    QList<CFixture *> selectedFixtures() const;

    // Appends a row for a fixture: display name, profile key, and for the
    // DMX and LED-pixel lists a dot of the given colour.
    void appendFixture(CFixture *fixture, const QPixmap &dot);

    // The views the rename command refreshes.
    void setUndoReceivers(QObject *planView, QObject *propertiesView);

public slots:
    void onBuilderItemChanged(QStandardItem *item);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    int m_type;
    QUnpatchListItemModel *m_model;
    QPointer<QObject> m_planView;
    QPointer<QObject> m_propertiesView;
};

#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CArea;
class CSAControllerDevice;

// Grid of scene synchronisation: one row per area of the show, one column per
// controller of a family, plus the area names and a column for all those
// controllers at once. A click on a cell switches synchronisation for that
// zone (one undo step per click); blocked controllers explain why they
// cannot. Painted into a cached picture.
class QSynchroList : public QWidget
{
    Q_OBJECT
public:
    explicit QSynchroList(QWidget *parent = nullptr);

    virtual void setupLayout();

    void setSynchroData(const QList<CArea *> &rows, const QList<CSAControllerDevice *> &columns,
                        const QList<CSAControllerDevice *> &blocked, int typeId);
    // The view the page edits refresh (the trigger tab view).
    void setUpdateTarget(QObject *view) { m_updateTarget = view; }

    int rowCount() const { return m_rows.size(); }
    int columnCount() const { return m_columns.size(); }
    bool isBlocked(const CSAControllerDevice *device) const;
    // On for a controller when every page linked to the area syncs (false
    // when none is linked).
    static bool synchroState(const CSAControllerDevice *device, const CArea *area);
    // Centre of a cell: row -1 is the header; column 0 all controllers,
    // k + 1 controller k, -1 the names.
    QPoint cellCenter(int row, int column) const;
    // -1 when the point lies in the names column, the header or on a border.
    int columnAt(int x) const;
    int rowAt(int y) const;
    int rebuildCount() const { return m_rebuilds; }

public slots:
    void recomputeGeometry();
    void OnUpdateView() { recomputeGeometry(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void switchCell(int row, int column);
    void setPageSync(const QList<CSAControllerDevice *> &devices, const CArea *area, bool on, bool onlyState,
                     bool stateWanted);

    QList<CArea *> m_rows;
    QList<CSAControllerDevice *> m_columns;
    QList<CSAControllerDevice *> m_blocked;
    int m_typeId = -1;
    QString m_modelName;
    QIcon m_headerIcon;
    QList<int> m_columnWidths;
    QList<int> m_rowHeights;
    int m_pressedRow = -1;
    int m_pressedColumn = -1;
    QPixmap m_picture;
    bool m_stale = true;
    QPixmap m_onMark;
    QPixmap m_offMark;
    QPixmap m_blockedMark;
    QPointer<QObject> m_updateTarget;
    int m_rebuilds = 0;
};

#pragma once

#include <QList>
#include <QTableView>

class CBlockRackWithDALI;
class QDaliCommandModel;
struct sDaliCommand;

// The command list of one DALI rack's action: command name and value per
// row. Rows are reordered, or copied with Ctrl held, by dragging inside the
// list (one undo step each); the commands moved are this list's own
// selection, never read from the drag's payload. Delete and Backspace and
// double clicks are reported to the panel.
class QDaliCommandTableView : public QTableView
{
    Q_OBJECT
public:
    enum DropMode { NoDrop = 0, CopyDrop = 1, MoveDrop = 2 };

    explicit QDaliCommandTableView(QWidget *parent = nullptr);
    ~QDaliCommandTableView() override;

    CBlockRackWithDALI *rack() const { return m_rack; }
    void setRack(CBlockRackWithDALI *rack);
    QList<sDaliCommand *> selectedCommands() const;
    QDaliCommandModel *commandModel() const { return m_model; }
    const QList<sDaliCommand *> &draggedCommands() const { return m_dragged; }
    int dropMode() const { return m_dropMode; }

signals:
    void deleteKeyEvent();
    void selectionChanged();
    void commandDoubleClicked(int index);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onRemoveAllCommandsClicked();

protected:
    virtual QObject *dropSource(const QDropEvent *event) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void refill();
    void setColumnWidths();

    QDaliCommandModel *m_model = nullptr;
    CBlockRackWithDALI *m_rack = nullptr;
    QList<sDaliCommand *> m_dragged;
    int m_dropMode = NoDrop;
    bool m_indicator = false;
};

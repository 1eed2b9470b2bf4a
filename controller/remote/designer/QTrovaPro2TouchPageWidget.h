#pragma once

#include "QTouchPageWidget.h"

class CTrovaPro2TouchPage;

// The controller's page canvas: cells half as large and default sizes twice
// as many cells, the controller's size rules, palette drops that make fully
// set-up controls (also whole batches of faders or colour buttons in one
// undo step), "Select All" and "Copy to all pages", previous-page and
// next-page buttons that switch the designer's page in live preview, and
// the remote app told which page the designer shows.
class QTrovaPro2TouchPageWidget : public QTouchPageWidget
{
    Q_OBJECT

public:
    // Faders and colour buttons one batch drop may make.
    static constexpr int MaxBatchFaders = 4;
    static constexpr int MaxBatchColors = 9;

    explicit QTrovaPro2TouchPageWidget(CTouchPage *page = nullptr, QWidget *parent = nullptr);

    // The base setPage, then the remote apps get the page shown; the same
    // page again does nothing.
    void setPage(CTouchPage *page);

    QSize defaultControlSize(int type) const override;
    void dropNewControls(QDropEvent *event) override;

    QAction *selectAllAction() const { return m_selectAllAction; }
    QAction *copyAllAction() const { return m_copyAllAction; }

public slots:
    void onSelectAllControls();
    void onCopyAllControls();
    void onDeleteControls() override;
    void onClicked();

protected:
    bool isSizeAllowed(int type, const QSize &size) const override;
    QTouchControlWidget *createControlWidget(CTouchControl *control) override;
    bool paletteDropSize(const QMimeData *data, QSize *size) const override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The controls a batch drop makes at a cell, fully set up; empty when
    // the data is not a batch this canvas takes.
    QList<CTouchControl *> makeBatch(const QMimeData *data, const QPoint &cell) const;
    QList<CTouchControl *> makeFaderBatch(const QMimeData *data, const QPoint &cell) const;
    QList<CTouchControl *> makeColorBatch(const QMimeData *data, const QPoint &cell) const;
    CTouchControl *makeSingle(const QMimeData *data, const QPoint &cell) const;
    QObject *commandView();

    QAction *m_copyAllAction;
    QAction *m_selectAllAction;
};

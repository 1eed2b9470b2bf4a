#pragma once

#include "QtTimeLineGenericView.h"

class QtTimeLineList;
class QtTimeLineManager;

// The scene timeline editor's canvas: the generic view's bars over the
// timeline list of the manager's target scene. Presses go to the list
// under the show lock; every edit the list makes goes through undo
// commands, which call OnUpdateView when they run.
class QtTimeLineView : public QtTimeLineGenericView
{
    Q_OBJECT

public:
    explicit QtTimeLineView(QtTimeLineManager *manager, QWidget *parent = nullptr);
    ~QtTimeLineView() override;

    QtTimeLineList *list() const { return m_list; }
    QtTimeLineManager *timeLineManager() const { return m_timeLineManager; }

public slots:
    // Connected to the undo commands the editor pushes.
    void OnUpdateView();

protected:
    // The list the view holds (the controller's view makes its own).
    virtual QtTimeLineList *createList();
    void createContent() override;
    void updateContent(bool rebuild) override;
    void drawTimeLines(QPainter *painter) override;
    // The rows and blocks do not change with the play time.
    bool keepsContentLayer() const override { return true; }
    void resizeEvent(QResizeEvent *event) override;
    // Timed as the performance dialog's "Timelines drawing": every paint,
    // also one that only moves the play cursor over the kept layer.
    void paintEvent(QPaintEvent *event) override;
    // The pointer out of the view hovers no envelope point.
    void leaveEvent(QEvent *event) override;

    bool contentKeyPressEvent(QKeyEvent *event) override;
    bool contentContextMenuEvent(QContextMenuEvent *event) override;
    bool contentDoubleClickEvent(QMouseEvent *event) override;
    bool contentMouseMoveEvent(QMouseEvent *event) override;
    bool contentMousePressEvent(QMouseEvent *event) override;
    bool contentMouseReleaseEvent(QMouseEvent *event) override;
    bool contentToolTip(const QPoint &point, QString *text) override;
    bool contentWheelEvent(QWheelEvent *event) override;

    QtTimeLineManager *m_timeLineManager;
    QtTimeLineList *m_list = nullptr;
};

#pragma once

#include "QtTimeLineGenericView.h"

class QtFeatureGroupList;
class QtFeatureManager;

// The feature editor canvas: the timeline layer's view (navigation bar,
// time bar, play cursor, end marker, auto-scroll, zoom) over the feature
// groups of the edited block. Shades the content the block does not play,
// turns an end-marker drag into "Resize features" (the content duration
// and the cropped key points, one undo step) and hands every other input
// to the group list.
class QtFeatureView : public QtTimeLineGenericView
{
    Q_OBJECT
public:
    explicit QtFeatureView(QtFeatureManager *manager, QWidget *parent = nullptr);
    ~QtFeatureView() override;

    QtFeatureGroupList *groupList() const { return m_list; }
    QtFeatureManager *featureManager() const;
    // "Resize features" with that content duration; false without target.
    bool resizeFeatures(const KVLTime &duration);

public slots:
    void onScrollTimeOut() override;
    // Undo commands made without the editor widget refresh the canvas.
    void OnUpdateView();

protected:
    // Asks whether the block takes the proposed duration (Yes/No).
    virtual bool confirmBlockDuration();

    void createContent() override;
    void updateContent(bool rebuild) override;
    void drawTimeLines(QPainter *painter) override;
    void drawOverlay(QPainter *painter) override;
    bool contentKeyPressEvent(QKeyEvent *event) override;
    bool contentContextMenuEvent(QContextMenuEvent *event) override;
    bool cueContextMenuEvent(QContextMenuEvent *event) override;
    bool contentDoubleClickEvent(QMouseEvent *event) override;
    bool contentMouseMoveEvent(QMouseEvent *event) override;
    bool contentMousePressEvent(QMouseEvent *event) override;
    bool contentMouseReleaseEvent(QMouseEvent *event) override;
    bool contentWheelEvent(QWheelEvent *event) override;
    bool scrollWheelEvent(QWheelEvent *event) override;
    void cursorMoveEvent(QMouseEvent *event, bool autoScroll = true) override;
    void durationEdited(const KVLTime &duration) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QtFeatureGroupList *m_list = nullptr;
};

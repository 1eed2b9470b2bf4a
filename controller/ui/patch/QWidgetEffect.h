#pragma once

#include "CEffectDescriptor.h"
#include "QWidgetFoldableListItem.h"

#include <QPoint>

class QMimeData;

// An effect tile of the palette: dragged onto the plan or a timeline, it
// carries its descriptor's id, type and name.
class QWidgetEffect : public QWidgetFoldableListItem
{
    Q_OBJECT
public:
    explicit QWidgetEffect(QWidget *parent = nullptr);

    // Tile kind 6 marks tiles that may not be dropped on beams.
    void setEffect(int tileKind, const CEffectDescriptor &descriptor);
    const CEffectDescriptor &effect() const { return m_effect; }
    bool isBeamDropDisabled() const { return m_beamDropDisabled; }
    // What a drag of the tile carries (owned by the caller).
    QMimeData *createMimeData() const;

signals:
    void doubleClicked();
    // A drag started with this data (for whoever watches the palette).
    void dragStarted();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_dragStart;
    CEffectDescriptor m_effect;
    bool m_beamDropDisabled = false;
    bool m_overrideCursor = false;
};

#pragma once

#include <QMetaType>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

class QMouseEvent;
class QPainter;
class QView2DWidget;

// Base of everything the 2D plan shows: fixtures and their beams, LED strips,
// mapping shapes and frames. A plain polymorphic object (no QObject): the plan
// widget keeps the items in its own lists, paints and hit-tests them and hands
// them mouse events. Geometry is kept in plan units. A parent owns its
// children; a child's position is its offset in the parent's coordinates.
//
// Items hold plain pointers into the show: the plan rebuilds them after every
// change of the show, keeping only fixture items whose fixture is still
// patched and drawn as it was (QView2DPlanHost::rebuild).
class QView2DItem
{
public:
    enum Flag { Movable = 1, Selectable = 2, Transformable = 4 };
    enum Kind { KindBeam = 0, KindFixture = 1, KindStrip = 2, KindMapping = 3, KindFrame = 4 };

    explicit QView2DItem(QView2DWidget *widget);
    virtual ~QView2DItem();

    virtual int type() const { return KindBeam; }
    int kind() const { return type(); }

    virtual void setSelected(bool on);
    virtual void setNumber(int value) { number = value; }
    int getNumber() const { return number; }

    // Plan position: a child adds its offset to its parent's plan position.
    virtual QPoint position() const;
    virtual void setPosition(const QPoint &p) { pos_ = p; }
    QPoint localPosition() const { return pos_; }
    QPoint pos() const { return position(); }
    void setPos(const QPoint &p) { setPosition(p); }
    // Moves to (trunc(x + dx), trunc(y + dy)) of the plan position.
    virtual void moveBy(double dx, double dy);
    // Sets the position to whole units (truncated) through setPosition.
    void setPosF(double x, double y);

    virtual void setSize(int w, int h);
    virtual void setRotation(double degrees);
    virtual void resetRotation() { setRotation(0); }
    double rotation() const { return angle; }
    virtual bool dragHandle(const QPoint &planPoint, int handle) { return false; }
    virtual QString toolTip() { return text; }

    bool contains(const QPoint &planPoint) const;
    bool intersectsRect(const QRect &planRect) const;
    bool intersectsPath(const QPainterPath &planPath) const;
    virtual int handleAt(const QPoint &planPoint) { return 0; }
    virtual void scaleChanged() {}

    virtual void mouseDoubleClickEvent(QMouseEvent *event) {}
    virtual void mousePressEvent(QMouseEvent *event) {}
    virtual void mouseReleaseEvent(QMouseEvent *event) {}
    virtual void mouseMoveEvent(QMouseEvent *event) {}

    virtual void draw(QPainter *painter);
    virtual void advance();
    virtual QRectF boundingRect() const;
    // The box that the item's rotation turns, in plan coordinates: what the
    // selection frame of this item alone draws turned by rotation().
    virtual QRectF unturnedRect() const { return boundingRect(); }
    virtual QPainterPath shape() const;
    QPainterPath sceneShape() const { return shape(); }
    bool hasChildren() const { return !childItems.isEmpty(); }
    virtual void updateBounds();
    void updateGeometry() { updateBounds(); }

    int flags() const { return flagBits; }
    void setFlag(int flag, bool on);
    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);
    bool isActive() const { return enabled; }
    void setActive(bool on) { setEnabled(on); }
    // An item without children is selected by its own flag; one with
    // children while any child is (counted as they change: constant time).
    bool isSelected() const { return childItems.isEmpty() ? selected : selectedChildren > 0; }
    bool ownSelectedFlag() const { return selected; }

    void setColors(const QColor &normal, const QColor &selectedColour);
    void setFillColor(const QColor &colour) { fillColor = colour; }
    QColor getNormalColor() const { return normalColor; }
    QColor getSelectedColor() const { return selectedColor; }
    QColor getFillColor() const { return fillColor; }

    QTransform transform() const;
    QList<QView2DItem *> children() const { return childItems; }
    QRectF rect() const { return rect_; }
    QSize size() const { return rect_.toAlignedRect().size(); }
    QPainterPath outlinePath() const { return outline; }
    QPolygonF polygonPoints() const { return polygon; }
    QView2DWidget *widget() const { return widget_; }
    QView2DItem *parentItem() const { return parent; }
    QPoint center() const;
    QPointF mapFromView(const QPoint &widgetPoint) const;
    double angleTo(const QPoint &p) const;
    QView2DItem *childAt(const QPoint &planPoint) const;
    QList<QView2DItem *> childrenIn(const QPainterPath &planPath) const;
    QList<QView2DItem *> childrenIn(const QRect &planRect) const;

    bool handlesFitOnScreen() const { return handlesFit; }

    // The running selection number shared by every plan: the number the next
    // selected beam receives. Never below 1.
    static int selectionCounter();
    static void setSelectionCounter(int value);
    static void raiseSelectionCounter() { setSelectionCounter(selectionCounter() + 1); }
    static void lowerSelectionCounter() { setSelectionCounter(selectionCounter() - 1); }

protected:
    void appendChild(QView2DItem *child);
    void deleteChildren();
    // Sets the item's own selected flag; the parent's count of selected
    // children follows.
    void setOwnSelected(bool on);

    int number = 1;
    QView2DWidget *widget_;
    QView2DItem *parent = nullptr;
    int flagBits = Movable | Selectable;
    bool enabled = true;
    bool selected = false;
    bool handlesFit = false;
    QPoint pos_;
    double angle = 0;
    QRectF rect_;
    QPolygonF polygon;
    QPainterPath outline;
    QString text;
    QList<QView2DItem *> childItems;
    QColor fillColor = Qt::black;
    QColor normalColor = QColor(0xDF, 0xDF, 0xDF);
    QColor selectedColor = QColor(0x2D, 0x8C, 0xEB);
    QColor labelColor;

private:
    // A child's isSelected turned to on: the count, and the parent's.
    void childSelectionChanged(bool on);
    // Children whose isSelected is true.
    int selectedChildren = 0;

    QView2DItem(const QView2DItem &) = delete;
    QView2DItem &operator=(const QView2DItem &) = delete;
};

Q_DECLARE_METATYPE(QView2DItem *)

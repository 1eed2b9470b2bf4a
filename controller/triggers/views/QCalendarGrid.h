#pragma once

#include <QDate>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class CSAControllerDevice;

// Month calendar of the trigger view: a title row with the month between two
// arrows, the weekday names, and six weeks of day cells starting on Monday.
// A day on which a calendar rule of the shown controller (without one: of any
// controller of the current configuration) fires carries a dot. The picture
// is cached and rebuilt only when marked stale or when the size or the pixel
// ratio changes.
class QCalendarGrid : public QWidget
{
    Q_OBJECT
public:
    explicit QCalendarGrid(QWidget *parent = nullptr);

    virtual void setupLayout();

    // Neither repaints nor marks the picture stale.
    void setDate(const QDate &date);
    QDate date() const { return m_date; }
    void setDevice(CSAControllerDevice *device);
    CSAControllerDevice *device() const { return m_device; }
    void refresh();

    // The date under a point given relative to the top of the day area.
    QDate dateAt(const QPointF &point) const;
    // The date shown in cell 0 to 41.
    QDate cellDate(int cell) const;
    bool inShownMonth(int cell) const;
    // Header areas of the last rebuild: 0 previous arrow, 1 title, 2 next arrow.
    QRect headerArea(int index) const { return m_headerAreas[index]; }
    int titleHeight() const;
    int weekdayRowHeight() const;
    // How many times the picture was rebuilt.
    int rebuildCount() const { return m_rebuilds; }

signals:
    void dateClicked(QDate date);
    void dateDoubleClicked(QDate date);

public slots:
    void OnUpdateView();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    double columnWidth() const;
    double rowHeight() const;

    QDate m_date;
    CSAControllerDevice *m_device = nullptr;
    QPixmap m_picture;
    bool m_stale = false;
    QRect m_headerAreas[3];
    bool m_pressed[3] = {false, false, false};
    int m_rebuilds = 0;
};

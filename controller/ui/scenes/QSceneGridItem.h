#pragma once

#include "CSAConfigScene.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>


// One button of the stand-alone scene grid: the scene's kind, name and
// duration, whether the entry plays (check state), and a progress bar of its
// fade-in or of its position in the scene. It paints only what it was given
// (texts, state, progress); the entry itself is read by the grid's refresh.
class QPainter;

class QSceneGridItem : public QWidget
{
    Q_OBJECT
public:
    QSceneGridItem(CSAConfigScene *entry, QWidget *parent);

    CSAConfigScene *scene() const { return m_entry; }
    // The name and duration of the entry's scene; the progress back to 0.
    void setScene(CSAConfigScene *entry);
    void setProgress(float progress);
    float progress() const { return m_progress; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setFadeIn(bool fadeIn);
    bool isFadeIn() const { return m_fadeIn; }
    const QString &nameText() const { return m_name; }
    const QString &durationText() const { return m_duration; }
    // Whether the button lies in its grid's visible part (the grid tells it
    // at each refresh); repaints outside it are left to the exposure.
    void setInView(bool inView);
    // The progress bar as last painted.
    QRect progressRect() const { return m_progressRect; }

    // The fill colours of the progress bar.
    static QColor fadeInColor() { return QColor(QStringLiteral("#e7a842")); }
    static QColor playColor() { return QColor(QStringLiteral("#A2E742")); }
    static QColor playingBodyColor() { return QColor(QStringLiteral("#2D8CEB")); }
    static QColor idleBodyColor() { return QColor(QStringLiteral("#F5F5F5")); }

signals:
    void checkStateChanged(bool checked);

protected:
    virtual void updateSize();
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Body, icons and texts (what the progress does not change).
    void paintLayer(QPainter &painter) const;
    // Drops the drawn layer and asks for a repaint.
    void invalidateLayer();
    void repaintIfShown();
    int barWidth() const;
    // The bar's filled pixels at that progress.
    int filledWidth(float progress) const;

    // The entry's duration in whole ticks, short form.
    QString durationOf(const CSAConfigScene *entry);

    CSAConfigScene *m_entry = nullptr;
    bool m_hover = false;
    bool m_checked = false;
    bool m_fadeIn = false;
    QString m_name;
    QString m_duration;
    QRect m_progressRect;
    float m_progress = 0.0f;
    int m_kind = 0;
    // The duration the text was made from (ms), to skip remaking it.
    int m_durationMsecs = -1;
    QPixmap m_layer;
    bool m_inView = true;
};

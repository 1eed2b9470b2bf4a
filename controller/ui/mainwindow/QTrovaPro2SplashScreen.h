#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

// The window shown while the controller starts: the brand picture (or a
// plain panel without one) with the current start-up message near its
// bottom edge. It stays on top of the main window and closes by accept().
class QTrovaPro2SplashScreen : public QDialog
{
    Q_OBJECT
public:
    explicit QTrovaPro2SplashScreen(QWidget *parent = nullptr);
    ~QTrovaPro2SplashScreen() override;

    // The picture fills the window; the window takes its size, scaled by the
    // interface ratio. An empty picture gives a plain panel of 600 x 340.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }

    // Shows the text and lets pending events run for at most 10 ms, so the
    // message is painted while start-up goes on.
    void setMessage(const QString &text);
    QString message() const { return m_message; }

    // The longest the event processing of setMessage() runs.
    static constexpr int kEventTimeMs = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPixmap m_pixmap;
    QString m_message;
};

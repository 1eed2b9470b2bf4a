#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QPropertyAnimation;

// The picture window shown while the program starts and, in about mode, as
// its about screen: the picture with up to three lines of text near its
// bottom edge, above the main window; closing fades it out over one second.
class QKvlSplashScreen : public QDialog
{
    Q_OBJECT

public:
    QKvlSplashScreen(int aboutMode, QWidget *parent);
    ~QKvlSplashScreen() override;

    // Shown at its natural size: the picture is drawn at twice the resolution.
    void setPixmap(const QPixmap &picture);
    // Line 1; shown at once (events are processed for at most 10 ms).
    void setMessage(const QString &text);
    void done(int result) override;
    bool isClosing() const { return m_closing; }

    QString versionText;
    QString thirdLine;

private slots:
    void onAnimationDone();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_closing = false;
    QPixmap m_picture;
    int m_aboutMode;
    QString m_message;
    QPropertyAnimation *m_fade = nullptr;
};

#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QTimer;

// Overlay for a longer operation: a frozen picture of its parent, veiled,
// with up to a few message lines and a spinner of twelve rounded spokes
// turning one step every 100 ms. The owner keeps it over the area to cover.
class QBusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit QBusyIndicator(QWidget *parent = nullptr);
    ~QBusyIndicator() override;

    void start(const QString &message);
    void setMessage(const QString &message);
    void addMessage(const QString &message);
    void stop();
    void setTextCentered(bool centered) { m_textCentered = centered; }
    void setSpinnerSize(int pixels) { m_size = pixels; }

    int angle() const { return m_angle; }
    QStringList messages() const { return m_messages; }
    bool isRunning() const;
    int spinnerSize() const { return m_size; }
    bool isTextCentered() const { return m_textCentered; }

    // Spinner geometry for a diameter n: outer radius, spoke length, spoke
    // width and the spoke's left edge.
    struct SpinnerGeometry
    {
        int outerRadius;
        int spokeLength;
        int spokeWidth;
        int cornerRadius;
        int left;
    };
    static SpinnerGeometry spinnerGeometry(int n);

protected slots:
    virtual void perform();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Replaces the message lines, as many as given (for subclasses that
    // follow work of their own).
    void setMessages(const QStringList &lines) { m_messages = lines; }

private:
    void grabParent();

    QTimer *m_timer = nullptr;
    int m_angle = 0;
    QStringList m_messages;
    QPixmap m_background;
    bool m_textCentered = false;
    int m_size = 80;
};

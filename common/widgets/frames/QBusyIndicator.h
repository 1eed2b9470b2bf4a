#pragma once

#include <QPixmap>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QTimer;

// Overlay for a longer operation: a frozen picture of what lies under it,
// veiled, with up to a few message lines and a spinner of twelve rounded
// spokes turning one step every 100 ms. The owner keeps it over the area to
// cover. The picture is taken at the size the overlay shows at (again after
// it is shown or resized) and composed with the veil and the lines once,
// and so is each of the spinner's twelve positions over it; a step of the
// spinner repaints only the spinner.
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
    void setTextCentered(bool centered);
    void setSpinnerSize(int pixels);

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
    // Where the spinner is drawn, in the overlay's coordinates.
    QRect spinnerRect() const;

protected slots:
    virtual void perform();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Replaces the message lines, as many as given (for subclasses that
    // follow work of their own).
    void setMessages(const QStringList &lines);

private:
    void grabParent();
    // Takes the picture again once pending events (the layouts of a resized
    // window) have run.
    void grabParentLater();
    // The lines changed: composed again at the next paint.
    void messagesChanged();
    void compose();
    void paintSpinner(QPainter &painter) const;
    // The spinner's square at its angle, over the composed picture.
    const QPixmap &spinnerFrame();

    QTimer *m_timer = nullptr;
    int m_angle = 0;
    QStringList m_messages;
    QPixmap m_background;
    // The picture, the veil and the lines, at the overlay's size.
    QPixmap m_composed;
    bool m_composedValid = false;
    QVector<QPixmap> m_spinnerFrames;
    bool m_grabbing = false;
    bool m_grabPending = false;
    bool m_textCentered = false;
    int m_size = 80;
};

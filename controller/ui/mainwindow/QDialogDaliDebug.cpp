#include "QDialogDaliDebug.h"

#include "QtKvlGearwick.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QTimerEvent>

QDialogDaliDebug::QDialogDaliDebug(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("DaliDebugDialog"));
    setWindowTitle(QCoreApplication::translate("QDialogDaliDebug", "DALI debug"));
    setStyleSheet(QStringLiteral("QDialog{ background:white;}"));
    setMinimumSize(300, 200);
    show();
    m_timer.start(RepaintMs, Qt::CoarseTimer, this);
}

QDialogDaliDebug::~QDialogDaliDebug() = default;

QStringList QDialogDaliDebug::shownLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_shown;
}

void QDialogDaliDebug::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId()) {
        update();
        return;
    }
    QDialog::timerEvent(event);
}

void QDialogDaliDebug::mousePressEvent(QMouseEvent *event)
{
    {
        QMutexLocker lock(&m_mutex);
        for (int &counter : m_counters)
            counter = 0;
        for (QList<double> &curve : m_curves)
            curve.clear();
    }
    QDialog::mousePressEvent(event);
}

void QDialogDaliDebug::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QMutexLocker lock(&m_mutex);
    QPainter painter(this);
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_textRect = rect().adjusted(Margin, 0, Margin, 0);
    const QtKvlGearwick *gearwick = daliCommandManager();
    m_shown = gearwick ? gearwick->logLines() : QStringList();
    for (int i = 0; i < m_shown.size(); ++i) {
        const QRect band(m_textRect.left(), Margin + i * LineHeight, m_textRect.width(), LineHeight);
        if (band.top() > height())
            break;
        painter.drawText(band, m_shown.at(i), QTextOption());
    }
}

/*
 * Starts the timer after printing the start line, so that output is not counted in the
 * milliseconds the destructor reports.
 */
#include "TimingLog.h"

#include <QDebug>

TimingLog::TimingLog(const QString &name) : m_name(name)
{
    qDebug().noquote() << QStringLiteral("   >> ") + m_name;
    m_timer.start();
}

TimingLog::~TimingLog()
{
    qDebug().noquote() << QStringLiteral(" << ") + m_name + QStringLiteral(" took ")
                              + QString::number(m_timer.elapsed()) + QStringLiteral("milliseconds");
}

/*
 * Holds the parameters, duration and current step of an effect and runs its background
 * computation. A change goes through parameterChanged to startComputation, which stops the
 * previous run, waits for it and queues a new one that calls the virtual compute. m_controlMutex
 * keeps starts and aborts from overlapping, while the abort flag is how the running thread learns
 * that it should stop. The value lookups return empty defaults for derived classes to override.
 */
#include "CEffect.h"

#include "QEffectParameter.h"

#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtConcurrent/QtConcurrentRun>

CEffect::CEffect(const CEffectDescriptor &descriptor)
    : QObject(nullptr)
    , m_name(descriptor.name)
    , m_description(descriptor.description)
    , m_iconPath(descriptor.iconPath)
    , m_kindId(descriptor.kindId)
    , m_category(descriptor.category)
    , m_creator(descriptor.creator)
    , m_abortRequested(0)
    , m_computed(0)
{
}

CEffect::~CEffect()
{
    // Derived classes need to abort in their own destructors as well, since by the time this one
    // runs compute would no longer reach their override.
    abortComputation();
    qDeleteAll(m_parameters);
    m_parameters.clear();
}

CEffectDescriptor CEffect::descriptor() const
{
    CEffectDescriptor d;
    d.name = m_name;
    d.description = m_description;
    d.iconPath = m_iconPath;
    d.kindId = m_kindId;
    d.category = m_category;
    d.creator = m_creator;
    return d;
}

void CEffect::setDuration(uint milliseconds)
{
    const uint steps = milliseconds / StepMilliseconds;
    if (steps == uint(m_stepCount))
        return;
    abortComputation();
    // Cleared here as well because startComputation returns before clearing it while suspended.
    setComputed(false);
    m_stepCount = steps == 0 ? 1 : int(steps);
    parameterChanged(nullptr);
}

void CEffect::setCurrentStep(uint step)
{
    m_currentStep = m_stepCount > 0 ? int(step % uint(m_stepCount)) : 0;
}

QEffectParameter *CEffect::param(int index) const
{
    if (index < 0 || index >= m_parameters.size())
        return nullptr;
    return m_parameters.at(index);
}

void CEffect::addParameter(QEffectParameter *parameter)
{
    if (!parameter)
        return;
    for (int i = 0; i < m_parameters.size(); ++i) {
        QEffectParameter *old = m_parameters.at(i);
        if (old == parameter)
            return;
        if (old->id() == parameter->id()) {
            // The replacement takes the old one's index, which load relies on to match saved
            // parameters; pointers to the old parameter are dead after this.
            m_parameters[i] = parameter;
            delete old;
            return;
        }
    }
    m_parameters.append(parameter);
}

void CEffect::startComputation()
{
    // While suspended, changes are accepted but start nothing; resuming starts one computation for
    // them all.
    if (m_suspended)
        return;
    QMutexLocker locker(&m_controlMutex);
    abortLocked();
    // Cleared after the wait, so that the previous run cannot mark the new
    // request computed.
    setComputed(false);
    m_computation = QtConcurrent::run(QThreadPool::globalInstance(), this, &CEffect::runComputation);
}

void CEffect::abortComputation()
{
    QMutexLocker locker(&m_controlMutex);
    abortLocked();
}

// Needs m_controlMutex held, and must not be reached from within compute, which would then wait
// for itself.
void CEffect::abortLocked()
{
    // A computation still queued in the pool is run by waitForFinished in this
    // thread; it sees the flag at its first check and returns at once.
    m_abortRequested.storeRelease(1);
    m_computation.waitForFinished();
    // Lowered only after the wait: earlier, the old run could miss the request, and left raised it
    // would stop the next run at its first check.
    m_abortRequested.storeRelease(0);
}

QFuture<void> CEffect::computation() const
{
    QMutexLocker locker(&m_controlMutex);
    return m_computation;
}

void CEffect::setComputationSuspended(bool on)
{
    m_suspended = on;
    if (!on)
        startComputation();
}

void CEffect::runComputation()
{
    compute();
}

// On true the caller owns the write lock and has to release it. Polling the flag lets a
// computation give up when the thread waiting for it in abortComputation holds the lock, where a
// plain blocking lock would deadlock.
bool CEffect::lockForWriteUnlessAborted()
{
    for (;;) {
        if (isAbortRequested())
            return false;
        // A short timed attempt queues this writer behind the current readers,
        // so that a steady stream of lookups cannot starve the publication.
        if (m_lock.tryLockForWrite(1))
            return true;
        QThread::yieldCurrentThread();
    }
}

bool CEffect::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("EFFECT"));
    writer.writeAttribute(QStringLiteral("TYPE"), QString::number(m_category));
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_kindId));
    writer.writeAttribute(QStringLiteral("DURATION"), QString::number(uint(m_stepCount) * uint(StepMilliseconds)));
    writer.writeStartElement(QStringLiteral("PARAMS"));
    writer.writeAttribute(QStringLiteral("NB"), QString::number(uint(m_parameters.size())));
    for (QEffectParameter *p : m_parameters)
        p->save(writer);
    writer.writeEndElement();
    writer.writeEndElement();
    return true;
}

// Expects the reader on the EFFECT start tag and stops at its end tag. Computation stays suspended
// on return, until setComputationSuspended(false) starts it with the loaded values.
bool CEffect::load(QXmlStreamReader &reader, const ParameterHook &beforeParameter,
                   const ParameterHook &afterParameter)
{
    setComputationSuspended(true);
    // A missing attribute reads as 0 and gives a single step.
    setDuration(reader.attributes().value(QStringLiteral("DURATION")).toUInt());

    bool result = true;
    bool inParams = false;
    int index = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("PARAMS")) {
                inParams = true;
                index = 0;
            } else if (inParams && reader.name() == QLatin1String("PARAM")) {
                // Matched by order, not by id: a PARAM beyond the last parameter is skipped, and
                // parameters without one keep their value.
                QEffectParameter *p = param(index++);
                if (!p)
                    continue;
                if (beforeParameter)
                    beforeParameter(p);
                if (!p->load(reader))
                    result = false;
                if (afterParameter)
                    afterParameter(p);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("PARAMS"))
                inParams = false;
            else if (reader.name() == QLatin1String("EFFECT"))
                break;
        }
    }
    return result;
}

int CEffect::naturalStepCount() const
{
    return 0;
}

void CEffect::setResolution(int n)
{
    // A running computation may read the resolution, so it is stopped before the value changes.
    abortComputation();
    m_resolution = n;
    parameterChanged(nullptr);
}

int CEffect::resolution() const
{
    return m_resolution;
}

CEffectValue CEffect::currentValue()
{
    return valueAtStep(m_currentStep);
}

CEffectValue CEffect::valueAtPosition(float)
{
    return CEffectValue();
}

CEffectValue CEffect::valueAtStep(int)
{
    return CEffectValue();
}

void CEffect::pointsAtSteps(const int *steps, int count, QPointF *out)
{
    for (int k = 0; k < count; ++k)
        out[k] = valueAtStep(steps[k]).point;
}

CEffectValue CEffect::valuesAtPosition(float, double)
{
    return CEffectValue();
}

CEffectValue CEffect::valuesAtStep(uint, float)
{
    return CEffectValue();
}

bool CEffect::interpolatesFrames() const
{
    return false;
}

float CEffect::phasing() const
{
    return 0.0f;
}

QEffectParameter *CEffect::phasingParameter() const
{
    return nullptr;
}

void CEffect::parameterChanged(QEffectParameter *)
{
    startComputation();
}

QImage CEffect::previewImage()
{
    return QImage();
}

void CEffect::compute()
{
    // With nothing to compute, the effect counts as computed at once.
    setComputed(true);
}

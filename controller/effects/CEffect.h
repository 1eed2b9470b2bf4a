#pragma once

#include "CEffectDescriptor.h"
#include "CEffectValue.h"

#include <QAtomicInt>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>

#include <functional>

class QEffectParameter;
class QXmlStreamReader;
class QXmlStreamWriter;

// Base of every effect kind: a generator of animated output over a number of
// 40 ms steps. It holds the copy of the kind's catalogue entry, the step count,
// the resolution (number of elements driven), the typed parameters and the
// control of the background computation that kinds with precomputed tables run
// on Qt's global thread pool.
//
// Locking protocol (the base takes the lock nowhere itself):
// - parameter setters wait for the running computation, then assign while
//   holding lock() for reading;
// - computations publish finished tables holding lock() for writing, taken
//   with tryLockForWrite so that an abort request is honoured meanwhile;
// - readers of published tables hold lock() for reading; kinds that compute
//   values on demand hold it for writing while they evaluate.
//
// A kind that owns data its compute() touches must call abortComputation()
// first thing in its own destructor.
class CEffect : public QObject
{
    Q_OBJECT

public:
    // Length of one step in milliseconds (the engine tick).
    static const int StepMilliseconds = 40;

    // Called around each PARAM element that load() hands to a parameter.
    using ParameterHook = std::function<void(QEffectParameter *)>;

    explicit CEffect(const CEffectDescriptor &descriptor);
    ~CEffect() override;

    CEffect(const CEffect &) = delete;
    CEffect &operator=(const CEffect &) = delete;

    // Identity: the catalogue entry the effect was made from.
    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    const QString &iconPath() const { return m_iconPath; }
    int kindId() const { return m_kindId; }
    int category() const { return m_category; }
    CEffectDescriptor::Creator creator() const { return m_creator; }
    CEffectDescriptor descriptor() const;

    // Duration: a whole number of steps; milliseconds = steps x 40.
    int duration() const { return m_stepCount * StepMilliseconds; }
    int stepCount() const { return m_stepCount; }
    // Steps = ms / 40, at least 1; an unchanged step count starts nothing.
    void setDuration(uint milliseconds);

    int currentStep() const { return m_currentStep; }
    // Stores the step modulo the step count (0 while there are no steps).
    void setCurrentStep(uint step);

    // Parameters, in creation order; owned by the effect.
    int paramCount() const { return m_parameters.size(); }
    QEffectParameter *param(int index) const;
    const QList<QEffectParameter *> &params() const { return m_parameters; }
    // Called by the parameter constructor: a parameter with the same id is
    // deleted and replaced in place, a new id is appended.
    void addParameter(QEffectParameter *parameter);

    // Computation control.
    void startComputation();
    // Asks the running computation to stop and waits until it has ended.
    void abortComputation();
    void setComputationSuspended(bool on);
    bool isComputationSuspended() const { return m_suspended; }
    // True once the last requested computation has completed.
    bool isComputed() const { return m_computed.loadAcquire() != 0; }
    // Polled by computations between units of work.
    bool isAbortRequested() const { return m_abortRequested.loadAcquire() != 0; }
    // The last computation started (finished when none was).
    QFuture<void> computation() const;

    QReadWriteLock &lock() const { return m_lock; }

    // The EFFECT element: category, kind id, duration and every parameter.
    bool save(QXmlStreamWriter &writer) const;
    // Reads an EFFECT element, the reader on its start element. The effect is
    // suspended and stays suspended: its owner resumes it. PARAM elements are
    // matched to parameters by position; those beyond the parameter count are
    // skipped. The hooks run before and after each parameter reads its value.
    bool load(QXmlStreamReader &reader, const ParameterHook &beforeParameter = ParameterHook(),
              const ParameterHook &afterParameter = ParameterHook());

    // Virtual operations of every kind.
    virtual int naturalStepCount() const;
    virtual void setResolution(int n);
    virtual int resolution() const;
    virtual CEffectValue currentValue();
    virtual CEffectValue valueAtPosition(float position);
    virtual CEffectValue valueAtStep(int step);
    // The points valueAtStep gives at count steps (out[k] for steps[k]), for
    // the callers that read many steps of one tick at once.
    virtual void pointsAtSteps(const int *steps, int count, QPointF *out);
    virtual CEffectValue valuesAtPosition(float position, double phasing);
    virtual CEffectValue valuesAtStep(uint step, float phasing);
    virtual bool interpolatesFrames() const;
    virtual float phasing() const;
    virtual QEffectParameter *phasingParameter() const;
    // Every parameter setter, setDuration and setResolution end here; the base
    // restarts the computation.
    virtual void parameterChanged(QEffectParameter *parameter);
    virtual QImage previewImage();
    // The background computation; the base only marks the data computed.
    virtual void compute();

signals:
    void ondataReady();

protected:
    // Takes lock() for writing, retrying while readers hold it; gives up and
    // returns false when an abort is requested meanwhile.
    bool lockForWriteUnlessAborted();
    void setComputed(bool on) { m_computed.storeRelease(on ? 1 : 0); }
    // Takes a parameter out of the list without deleting it: the kind then
    // owns it, and the effect neither offers, saves nor reads it.
    void takeParameter(QEffectParameter *parameter) { m_parameters.removeAll(parameter); }

    int m_resolution = 0;

private:
    void runComputation();
    void abortLocked();

    mutable QReadWriteLock m_lock;
    QString m_name;
    QString m_description;
    QString m_iconPath;
    int m_kindId;
    int m_category;
    CEffectDescriptor::Creator m_creator;
    int m_stepCount = 0;
    int m_currentStep = 0;
    QList<QEffectParameter *> m_parameters;
    // Serialises starting, aborting and waiting, which may come from the GUI
    // thread and the engine thread.
    mutable QMutex m_controlMutex;
    QFuture<void> m_computation;
    QAtomicInt m_abortRequested;
    bool m_suspended = false;
    QAtomicInt m_computed;
};

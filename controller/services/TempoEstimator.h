#pragma once

#include "PartialDft.h"

#include <QVector>

#include <atomic>

// Estimates the tempo of a piece of music in beats per minute from its
// samples (one channel). Three onset curves are taken on overlapping
// Hann-windowed blocks: the spectral change of the low band (0 to 550 Hz),
// that of a narrow high band (9000 Hz) and the signal level. Their
// autocorrelations, summed with fixed weights, go through a comb over the
// beat lags of 55 to 190 beats per minute (each lag read at every whole
// multiple of it), weighted by a preference for tempi around 130; half the
// best lag is taken instead while it fits nearly as well (a beat lag fits
// the comb of its double too); the best peaks are refined over the
// multiples of their lag.
//
// Sample rates from 8 to 192 kHz are taken; at any other rate (a damaged or
// odd file) the estimator takes no samples and estimates 0.
class TempoEstimator
{
public:
    static constexpr float LowestSampleRate = 8000.0f;
    static constexpr float HighestSampleRate = 192000.0f;

    explicit TempoEstimator(float sampleRate);

    // False when the rate given at construction is outside the taken range.
    bool acceptsSampleRate() const { return m_blockSize > 0; }
    static bool acceptsSampleRate(float sampleRate);

    // Feeds samples; any count, in as many calls as wanted.
    void process(const float *samples, int count);
    // Processes what is left and estimates; 0 when the audio is too short
    // (about 1.1 s at 44.1 kHz) or gives no peak (silence).
    double estimateTempo();
    // Processes a whole buffer at once (blocks while start + size < count)
    // and estimates.
    double estimateTempoOfSamples(const float *samples, int count);
    // The candidates of the last estimate, best first.
    QVector<double> tempoCandidates() const { return m_candidates; }
    // Forgets the processed blocks and the partial buffer, for a new piece.
    void reset();
    // A flag that, once set (from any thread), makes a running estimate
    // give up and answer 0; the estimate of a long piece takes seconds.
    void setAbortFlag(const std::atomic<bool> *abort) { m_abort = abort; }

    double lowestTempo() const { return m_lowestTempo; }
    double highestTempo() const { return m_highestTempo; }
    int blockSize() const { return m_blockSize; }
    int stepSize() const { return m_step; }
    // Onset values per second of audio (0 at a refused rate).
    double frameRate() const;
    // Blocks processed so far.
    int frameCount() const { return m_level.size(); }
    // Shortest and longest beat lag, in frames.
    int shortestLag() const;
    int longestLag() const;
    // Lags of the autocorrelation before it is fitted to the frames.
    int autocorrelationLength() const;

private:
    void processBlock(const double *block);
    QVector<double> autocorrelation(const QVector<double> &values, int length) const;
    // The windows of the comb for lag l: start and length for each multiple.
    template<typename Visit>
    void forEachWindow(int lag, int length, Visit visit) const;

    double m_lowestTempo;
    double m_highestTempo;
    int m_beatsPerBar;
    float m_sampleRate;
    int m_blockSize;
    int m_step;
    PartialDft m_lowBand;
    PartialDft m_highBand;
    QVector<double> m_block;
    QVector<double> m_partial;
    int m_fill;
    QVector<double> m_previousLow;
    QVector<double> m_previousHigh;
    QVector<double> m_lowChange;
    QVector<double> m_highChange;
    QVector<double> m_level;
    QVector<double> m_candidates;
    QVector<double> m_magnitudes;
    const std::atomic<bool> *m_abort = nullptr;
};

/*
 * Turns samples into three onset curves with one value per block, then searches their
 * autocorrelations for the beat lag. process() cuts the stream into half-overlapping blocks and
 * processBlock() appends to all three curves, which therefore keep equal lengths. estimateTempo()
 * does the search over everything gathered since the last reset(), so a new piece needs a reset()
 * first. At a refused sample rate the block size is 0, which the entry points test before doing
 * any work.
 */
#include "TempoEstimator.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// How well (of the best lag's fit) half the lag must fit to be taken as the
// beat.
constexpr double TempoEstimatorHalfLagFit = 0.75;

// 0 at a refused rate: no block, no filter, no sample taken.
int tempoEstimatorBlockSize(float sampleRate)
{
    if (!TempoEstimator::acceptsSampleRate(sampleRate))
        return 0;
    // At 44100 Hz this gives 481 samples; the step is then 240 and the frame rate 183.75 per
    // second.
    return int(sampleRate * 6.0f / 550.0f);
}

} // namespace

// Later members are computed from earlier ones (rate, block size, step, bands, buffers), so their
// order of declaration in the class must stay as it is.
TempoEstimator::TempoEstimator(float sampleRate)
    : m_lowestTempo(55.0)
    , m_highestTempo(190.0)
    , m_beatsPerBar(4)
    , m_sampleRate(acceptsSampleRate(sampleRate) ? sampleRate : 0.0f)
    , m_blockSize(tempoEstimatorBlockSize(m_sampleRate))
    , m_step(m_blockSize / 2)
    , m_lowBand(m_blockSize, double(m_sampleRate), 0.0, 550.0)
    , m_highBand(m_blockSize, double(m_sampleRate), 9000.0, 9001.0)
    , m_block(m_blockSize, 0.0)
    , m_partial(m_step, 0.0)
    , m_fill(0)
    , m_previousLow(m_lowBand.binCount(), 0.0)
    , m_previousHigh(m_highBand.binCount(), 0.0)
    , m_magnitudes(std::max(m_lowBand.binCount(), m_highBand.binCount()), 0.0)
{
}

bool TempoEstimator::acceptsSampleRate(float sampleRate)
{
    return sampleRate >= LowestSampleRate && sampleRate <= HighestSampleRate;
}

double TempoEstimator::frameRate() const
{
    return m_step > 0 ? double(m_sampleRate) / double(m_step) : 0.0;
}

int TempoEstimator::shortestLag() const
{
    // Rounded to the nearest frame: at 44.1 kHz, 190 beats per minute gives lag 58 and 55 gives
    // lag 200.
    return int(60.0 / m_highestTempo * frameRate() + 0.5);
}

int TempoEstimator::longestLag() const
{
    return int(60.0 / m_lowestTempo * frameRate() + 0.5);
}

int TempoEstimator::autocorrelationLength() const
{
    // Covers 16 beats (four bars of four) at the lowest tempo: 3207 lags at 44.1 kHz.
    return int(60.0 / (m_lowestTempo / double(m_beatsPerBar * 4)) * frameRate() + 0.5);
}

void TempoEstimator::process(const float *samples, int count)
{
    if (!samples || count <= 0 || !acceptsSampleRate())
        return;
    const int n = m_blockSize;
    const int s = m_step;
    while (count > 0) {
        // Less than a step in all is kept in m_partial for the next call, so the way the samples
        // are split over calls does not change the blocks.
        if (m_fill + count < s) {
            for (int i = 0; i < count; ++i)
                m_partial[m_fill + i] = double(samples[i]);
            m_fill += count;
            return;
        }
        double *block = m_block.data();
        // New samples fill the last s places of the block; the n - s places before them still hold
        // the end of the previous block, or zeros at the very start.
        for (int i = 0; i < m_fill; ++i)
            block[n - s + i] = m_partial[i];
        const int take = s - m_fill;
        for (int i = 0; i < take; ++i)
            block[n - s + m_fill + i] = double(samples[i]);
        samples += take;
        count -= take;
        m_fill = 0;
        processBlock(block);
        // Shifts the block by one step for the next round. The ranges overlap when the block size
        // is odd (241 values moved by 240), hence memmove.
        std::memmove(block, block + s, sizeof(double) * size_t(n - s));
    }
}

void TempoEstimator::processBlock(const double *block)
{
    const int n = m_blockSize;
    double energy = 0.0;
    for (int j = 0; j < n; ++j)
        energy += block[j] * block[j];
    m_level.append(std::sqrt(energy / double(n)));

    double *m = m_magnitudes.data();
    // Sums the change of each bin against the previous block, then stores the new magnitudes for
    // the next one. Both bands share m_magnitudes as scratch space, so one band must be finished
    // before the other starts.
    const auto change = [m](const PartialDft &dft, const double *x, QVector<double> &previous) {
        dft.magnitudes(x, m);
        double sum = 0.0;
        for (int b = 0; b < dft.binCount(); ++b) {
            sum += std::sqrt(std::fabs(m[b] * m[b] - previous[b] * previous[b]));
            previous[b] = m[b];
        }
        return sum;
    };
    m_lowChange.append(change(m_lowBand, block, m_previousLow));
    m_highChange.append(change(m_highBand, block, m_previousHigh));
}

// The caller keeps length at or below the number of values, so count - k is at least 1. Dividing
// by that overlap keeps long lags from scoring low merely for having fewer products. The values 1,
// 0, 1, 0 give 0.5, 0, 0.5, 0, scaled to 1, 0, 1, 0.
QVector<double> TempoEstimator::autocorrelation(const QVector<double> &values, int length) const
{
    const int count = values.size();
    QVector<double> r(length, 0.0);
    double largest = 0.0;
    for (int k = 0; k < length; ++k) {
        // Checked once per lag, as the inner loop runs over nearly the whole piece. The zeros
        // returned have the full length, so the caller can still index them.
        if (m_abort && m_abort->load(std::memory_order_relaxed))
            return QVector<double>(length, 0.0);
        double sum = 0.0;
        const double *d = values.constData();
        for (int i = 0; i < count - k; ++i)
            sum += d[i] * d[i + k];
        r[k] = sum / double(count - k);
        largest = std::max(largest, r[k]);
    }
    if (largest > 0.0) {
        for (double &v : r)
            v /= largest;
    }
    return r;
}

template<typename Visit>
void TempoEstimator::forEachWindow(int lag, int length, Visit visit) const
{
    // Every whole multiple of the lag, so that a lag of 4/3, 3/2 or 5/4 of
    // the beat (which meets the beat at every bar) misses at the multiples
    // in between. The beat lies within half a frame of the integer lag, so
    // at multiple m within m / 2 frames of lag x m; windows end at the
    // autocorrelation's end.
    if (lag <= 0 || length <= 0)
        return;
    // For lag 92 the windows are 92 alone, 183 to 185, 275 to 277, then 366 to 370.
    for (qint64 m = 1; qint64(lag) * m < length; ++m) {
        const qint64 centre = qint64(lag) * m;
        const qint64 start = std::max<qint64>(0, centre - m / 2);
        const qint64 end = std::min<qint64>(length, centre + m / 2 + 1);
        visit(int(m), int(start), int(end - start));
    }
}

double TempoEstimator::estimateTempo()
{
    // Cleared first, so an estimate that gives up early leaves no candidates of the previous one.
    m_candidates.clear();
    if (!acceptsSampleRate())
        return 0.0;
    // Pads the last incomplete step with zeros and processes it; m_fill is set to 0 so that a
    // second estimate does not count it again.
    if (m_fill > 0) {
        const int n = m_blockSize;
        const int s = m_step;
        double *block = m_block.data();
        for (int i = 0; i < m_fill; ++i)
            block[n - s + i] = m_partial[i];
        for (int i = n - s + m_fill; i < n; ++i)
            block[i] = 0.0;
        m_fill = 0;
        processBlock(block);
    }

    const double frames = frameRate();
    const int count = m_level.size();
    int length = autocorrelationLength();
    // Halves the range until the curves cover it: with 1000 frames, 3207 becomes 1603 and then
    // 801. Without this the autocorrelation would divide by zero or less.
    while (length > count)
        length /= 2;

    const int longest = longestLag();
    if (length < longest || length <= 0)
        return 0.0;
    const int shortest = shortestLag();

    const QVector<double> low = autocorrelation(m_lowChange, length);
    const QVector<double> high = autocorrelation(m_highChange, length);
    const QVector<double> level = autocorrelation(m_level, length);
    if (m_abort && m_abort->load())
        return 0.0;
    QVector<double> c(length);
    for (int k = 0; k < length; ++k)
        c[k] = low[k] + 0.5 * high[k] + 0.1 * level[k];

    // One frame beyond each end of the range, so that its end lags can be
    // peaks (the first and last values never are).
    const int first = std::max(1, shortest - 1);
    const int last = std::min(length - 1, longest + 1);
    const int lags = last - first + 1;
    if (lags < 3)
        return 0.0;
    QVector<double> comb(lags, 0.0);
    for (int i = 0; i < lags; ++i) {
        double sum = 0.0;
        int windows = 0;
        // Takes the highest value in each window and averages over the windows, so a short lag
        // gains nothing from having more multiples.
        forEachWindow(first + i, length, [&](int, int start, int size) {
            sum += *std::max_element(c.constBegin() + start, c.constBegin() + start + size);
            ++windows;
        });
        comb[i] = windows > 0 ? sum / double(windows) : 0.0;
    }

    const auto range = std::minmax_element(comb.constBegin(), comb.constEnd());
    const double smallest = *range.first;
    const double largest = *range.second;
    // Stretches the comb to 0 to 1; a flat one is left alone, as the division would be by zero.
    if (largest > smallest) {
        for (double &v : comb)
            v = (v - smallest) / (largest - smallest);
    }
    // The fit before the tempo preference, kept because the half-lag test below compares how well
    // lags repeat, not how likely their tempi are.
    const QVector<double> fit = comb;
    for (int i = 0; i < lags; ++i) {
        const double tempo = frames * 60.0 / double(first + i);
        // The preference is 1 at 130 and falls to about 0.5 at both 55 and 190, where w is 0.75.
        const double w = std::fabs(130.0 - tempo) / (tempo < 130.0 ? 100.0 : 80.0);
        comb[i] *= std::max(0.0, 1.0 - std::pow(w, 2.4));
    }

    QVector<int> peaks;
    for (int i = 1; i + 1 < lags; ++i) {
        if (comb[i] > comb[i - 1] && comb[i] > comb[i + 1])
            peaks.append(i);
    }
    if (peaks.isEmpty())
        return 0.0;
    // Largest first; of equal values, the longer lag first.
    std::sort(peaks.begin(), peaks.end(), [&comb](int a, int b) {
        if (comb[a] != comb[b])
            return comb[a] > comb[b];
        return a > b;
    });

    // A lag that repeats every beat fits the comb of twice its length as
    // well, and the preference would take the slower tempo above 167 beats
    // per minute: while half the best lag fits (nearly) as well, it is the
    // beat.
    int chosen = peaks.first();
    for (;;) {
        // Looks around half the lag: 184 tries 91 to 93, and the odd 185 tries 91 to 94, evenly
        // about 92.5. The loop ends when the half falls outside the range or fits too poorly.
        const int half = (first + chosen) / 2 - first;
        int best = -1;
        for (int i = half - 1; i <= half + 1 + ((first + chosen) & 1); ++i) {
            if (i >= 1 && i + 1 < lags && (best < 0 || fit[i] > fit[best]))
                best = i;
        }
        if (best < 0 || fit[best] < TempoEstimatorHalfLagFit * fit[chosen])
            break;
        chosen = best;
    }
    // The chosen lag need not be a peak itself; removeOne() then finds nothing and the lag is
    // simply added in front.
    if (chosen != peaks.first()) {
        peaks.removeOne(chosen);
        peaks.prepend(chosen);
    }

    for (int peak : peaks) {
        const int lag = first + peak;
        double sum = 0.0;
        int counted = 0;
        forEachWindow(lag, length, [&](int m, int start, int size) {
            int best = -1;
            for (int k = start; k < start + size; ++k) {
                if (c[k] > 0.0 && (best < 0 || c[k] > c[best]))
                    best = k;
            }
            if (best >= 0) {
                // A peak at multiple m divided by m gives the lag in fractions of a frame: with
                // lag 92, a peak at 735 for m = 8 means 91.875 frames, exactly 120 beats per
                // minute at 44.1 kHz.
                sum += double(best) / double(m);
                ++counted;
            }
        });
        const double refined = counted > 0 ? sum / double(counted) : double(lag);
        m_candidates.append(frames * 60.0 / refined);
    }
    return m_candidates.first();
}

double TempoEstimator::estimateTempoOfSamples(const float *samples, int count)
{
    const int n = m_blockSize;
    QVector<double> block(n);
    if (samples && acceptsSampleRate()) {
        // Starts with a full block, unlike process(), and leaves the tail out: 1000 samples at
        // 44.1 kHz give blocks at 0, 240 and 480. The 64-bit start keeps start + n from
        // overflowing near the largest count.
        for (qint64 start = 0; start + n < count; start += m_step) {
            for (int j = 0; j < n; ++j)
                block[j] = double(samples[start + j]);
            processBlock(block.constData());
        }
    }
    return estimateTempo();
}

void TempoEstimator::reset()
{
    m_lowChange.clear();
    m_highChange.clear();
    m_level.clear();
    m_fill = 0;
}

#pragma once

#include <QVector>

// A discrete Fourier transform evaluated only for the bins of one frequency
// band, with the Hann window folded into precomputed sine and cosine tables
// (bins x size doubles each).
class PartialDft
{
public:
    PartialDft(int size, double sampleRate, double lowFrequency, double highFrequency);

    int size() const { return m_size; }
    int lowestBin() const { return m_lowest; }
    int binCount() const { return m_count; }

    // The magnitude of every bin of the band for one block of size() samples;
    // out receives binCount() values.
    void magnitudes(const double *block, double *out) const;

private:
    int m_size;
    int m_lowest;
    int m_count;
    QVector<double> m_sine;
    QVector<double> m_cosine;
};

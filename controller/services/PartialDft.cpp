#include "PartialDft.h"

#include <cmath>

PartialDft::PartialDft(int size, double sampleRate, double lowFrequency, double highFrequency)
    : m_size(size > 0 ? size : 0)
    , m_lowest(0)
    , m_count(0)
{
    if (m_size == 0 || !(sampleRate > 0.0))
        return;
    m_lowest = int(std::floor(double(m_size) * lowFrequency) / sampleRate);
    const int highest = int(std::ceil(double(m_size) * highFrequency) / sampleRate);
    m_count = highest >= m_lowest ? highest - m_lowest + 1 : 0;
    m_sine.resize(m_count * m_size);
    m_cosine.resize(m_count * m_size);
    const double twoPi = 2.0 * M_PI;
    for (int b = 0; b < m_count; ++b) {
        const double step = double(b + m_lowest) * twoPi / double(m_size);
        for (int j = 0; j < m_size; ++j) {
            const double window = 0.5 - 0.5 * std::cos(twoPi * double(j) / double(m_size));
            const double theta = step * double(j);
            m_sine[b * m_size + j] = std::sin(theta) * window;
            m_cosine[b * m_size + j] = std::cos(theta) * window;
        }
    }
}

void PartialDft::magnitudes(const double *block, double *out) const
{
    for (int b = 0; b < m_count; ++b) {
        const double *s = m_sine.constData() + b * m_size;
        const double *c = m_cosine.constData() + b * m_size;
        double re = 0.0;
        double im = 0.0;
        for (int j = 0; j < m_size; ++j) {
            re += block[j] * c[j];
            im += block[j] * s[j];
        }
        out[b] = std::sqrt(re * re + im * im);
    }
}

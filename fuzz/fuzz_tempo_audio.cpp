// Decoded audio into the tempo estimate: any sample rate a file may claim
// and any samples a decoder may hand over (silence, clipping, NaN and
// infinite values of float files), fed in pieces of any size. The estimate
// must end without fault, answer 0 or a finite tempo near the range, and
// feeding in pieces must give what one call gives.

#include "FuzzQtSupport.h"

#include "TempoEstimator.h"

#include <QVector>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A click track of a tempo at a rate: the kind of input the estimator sees.
QByteArray tempoAudioSeed(quint8 mode, float rate, double bpm, double seconds)
{
    QByteArray seed;
    seed.append(char(mode));
    char bytes[4];
    std::memcpy(bytes, &rate, 4);
    seed.append(bytes, 4);
    seed.append(char(200)); // piece size selector
    const int total = int(seconds * rate);
    const double period = 60.0 / bpm * rate;
    for (int i = 0; i < total; ++i) {
        const double phase = std::fmod(double(i), period);
        const float v = phase < 0.01 * rate ? float(std::sin(phase * 0.7) * std::exp(-phase / (0.003 * rate))) : 0.0f;
        if (mode == 0) {
            std::memcpy(bytes, &v, 4);
            seed.append(bytes, 4);
        } else {
            const qint16 s = qint16(v * 32767.0f);
            seed.append(char(s & 0xFF)).append(char(s >> 8));
        }
    }
    return seed;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseQt(argc, argv);
    if (trovafuzz::seedFolder()) {
        const QList<QByteArray> seeds = {tempoAudioSeed(0, 8000.0f, 120.0, 3.0), tempoAudioSeed(1, 8000.0f, 174.0, 4.0),
                                         tempoAudioSeed(0, 11025.0f, 95.0, 2.5), tempoAudioSeed(1, 1.0f, 60.0, 200.0),
                                         tempoAudioSeed(0, 192000.0f, 128.0, 0.2)};
        trovafuzz::writeSeedsAndExit("tempo_audio", trovafuzz::seedsOf(seeds));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Mode, rate (float bits), piece size, then the samples.
    if (size < 6 || size > 256 * 1024)
        return trovafuzz::PassedOver;
    const bool pcm16 = (data[0] & 1) != 0;
    float rate = 0.0f;
    std::memcpy(&rate, data + 1, 4);
    // Most inputs at rates the estimator takes, the rest as they come.
    if ((data[0] & 2) != 0 && std::isfinite(rate))
        rate = 8000.0f + std::fmod(std::fabs(rate), 184001.0f);
    const int piece = 1 + data[5] * 7;
    QVector<float> samples;
    const uint8_t *p = data + 6;
    const size_t left = size - 6;
    if (pcm16) {
        for (size_t i = 0; i + 1 < left; i += 2)
            samples.append(float(qint16(p[i] | (p[i + 1] << 8))) / 32768.0f);
    } else {
        for (size_t i = 0; i + 3 < left; i += 4) {
            float v;
            std::memcpy(&v, p + i, 4);
            samples.append(v);
        }
    }

    TempoEstimator whole(rate);
    whole.process(samples.constData(), samples.size());
    const double tempo = whole.estimateTempo();
    TempoEstimator pieces(rate);
    for (int from = 0; from < samples.size(); from += piece)
        pieces.process(samples.constData() + from, qMin(piece, samples.size() - from));
    const double again = pieces.estimateTempo();
    TempoEstimator buffer(rate);
    const double fromBuffer = buffer.estimateTempoOfSamples(samples.constData(), samples.size());

    for (const double t : {tempo, again, fromBuffer}) {
        // 0, or a finite tempo just beside the range after refinement.
        if (!(t == 0.0 || (std::isfinite(t) && t > 25.0 && t < 400.0)))
            std::abort();
    }
    if (!(tempo == again || (std::isnan(tempo) && std::isnan(again))))
        std::abort(); // feeding in pieces gives another tempo
    if (!whole.acceptsSampleRate() && (tempo != 0.0 || whole.frameCount() != 0))
        std::abort(); // a refused rate took samples
    for (const double c : whole.tempoCandidates()) {
        if (!std::isfinite(c))
            std::abort();
    }
    return 0;
}

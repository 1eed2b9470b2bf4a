// What a remote app (or anyone on the local network) may send the request
// server: any bytes on one connection, cut by the network into pieces of
// any size. The parser must end without fault, bound what it holds, and
// take (or reject) the same requests with the same outcome however the
// bytes are cut:
// the input's first byte seeds the cuts (TCP-like segments of 1 to 1460
// bytes, some single bytes); the rest is the connection's bytes.

#include "FuzzSeeds.h"

#include "CRemoteRequestParser.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdlib>

namespace {

// Small, so that the bound is met often.
constexpr int remoteFuzzHeld = 8192;

struct RemoteFuzzRun
{
    QList<CRemoteRequestParser::Request> requests;
    CRemoteRequestParser::Result result = CRemoteRequestParser::Ok;
};

RemoteFuzzRun remoteFuzzParse(const QByteArray &bytes, quint32 seed, bool whole)
{
    CRemoteRequestParser parser(QStringLiteral("TrovaPro"), remoteFuzzHeld);
    RemoteFuzzRun run;
    QString error;
    int offset = 0;
    while (offset < bytes.size() || (whole && offset == 0)) {
        int piece = bytes.size() - offset;
        if (!whole) {
            seed = seed * 1103515245u + 12345u;
            const quint32 r = seed >> 16;
            piece = qMin(piece, (r & 3) == 0 ? 1 : int(r % 1460) + 1);
        }
        run.result = parser.feed(bytes.constData() + offset, piece, run.requests, error);
        offset += piece;
        if (run.result != CRemoteRequestParser::Ok) {
            if (error.isEmpty())
                std::abort(); // a refusal names its cause
            break;
        }
        if (parser.held() > remoteFuzzHeld)
            std::abort(); // more held than the bound
        if (whole)
            break;
    }
    return run;
}

bool remoteFuzzSame(const CRemoteRequestParser::Request &a, const CRemoteRequestParser::Request &b)
{
    return a.kind == b.kind && a.image == b.image && a.update == b.update && a.error == b.error;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (trovafuzz::seedFolder()) {
        auto header = [](const QByteArray &name) {
            QByteArray h = QByteArray("TrovaPro").leftJustified(8, '\0');
            h += char(31);
            h += char(0);
            h += name.leftJustified(32, '\0', true);
            h += QByteArray(6, '\0');
            return h;
        };
        const QByteArray update =
            header("update.json")
            + QJsonDocument(QJsonObject{{"controls", QJsonArray{QJsonObject{{"uid", "3f2a"}, {"stateFraction", 0.5}},
                                                                QJsonObject{{"uid", "77b0"}, {"stateBoolean", "true"}},
                                                                QJsonObject{{"uid", "c1d2"}, {"stateRGB", 16711680}}}}})
                  .toJson();
        const QList<QByteArray> seeds = {
            QByteArray(1, '\x07') + header("show.json"),
            QByteArray(1, '\x21') + header("show.json") + header("image/0a1b2c3d-4e5f-6a7b-8c9d-0e") + update,
            QByteArray(1, '\x42') + update + "\n" + update + header("image/abc"),
            QByteArray(1, '\x13') + header("update.json") + "{\"controls\":[{\"uid\":\"a}]\\\"{[\"}]}" + header("show.json"),
            QByteArray(1, '\x55') + header("update.json") + "[[[[{\"a\":\"" + QByteArray(300, 'x'),
            QByteArray(1, '\x66') + header("secrets.json"),
            QByteArray(1, '\x31') + header("update.json") + "{\"controls\": [}" + header("show.json"),
            QByteArray(1, '\x29') + header("update.json") + "{\"controls\": [" + header("image/abc") + update,
        };
        std::vector<trovafuzz::Seed> out;
        for (const QByteArray &b : seeds)
            out.emplace_back(reinterpret_cast<const uint8_t *>(b.constData()),
                             reinterpret_cast<const uint8_t *>(b.constData()) + b.size());
        trovafuzz::writeSeedsAndExit("remote_requests", out);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 256 * 1024)
        return trovafuzz::PassedOver;
    const quint32 seed = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const RemoteFuzzRun whole = remoteFuzzParse(bytes, seed, true);
    const RemoteFuzzRun cut = remoteFuzzParse(bytes, seed, false);
    if (whole.result != cut.result || whole.requests.size() != cut.requests.size())
        std::abort(); // the cuts changed what was taken
    for (int i = 0; i < whole.requests.size(); ++i) {
        if (!remoteFuzzSame(whole.requests.at(i), cut.requests.at(i)))
            std::abort();
        const CRemoteRequestParser::Request &r = whole.requests.at(i);
        if (r.kind == CRemoteRequestParser::Request::Update
            && r.update.value(QLatin1String("controls")).toArray().size() > QtKvlRemoteProtocolManager::MaxUpdateControls)
            std::abort(); // an update past its bound was taken
        if (r.kind == CRemoteRequestParser::Request::Image && r.image.size() > 26)
            std::abort(); // a name longer than its field
        if ((r.kind == CRemoteRequestParser::Request::Rejected) == r.error.isEmpty())
            std::abort(); // a rejected update names its cause, nothing else carries one
    }
    return 0;
}

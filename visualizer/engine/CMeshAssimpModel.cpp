/*
 * Turns a model file into vertex, index, material and node lists by way of Assimp, and draws the
 * result with OpenGL. Bytes go through loadFromData, which has importData fill the lists inside a
 * child process, packs them into a flat reply and rebuilds them with unpackModel on the calling
 * side. The packed form also serves as a cache for resource models, so packModel and unpackModel
 * must agree byte for byte. Meshes share one set of vertex and index lists, and each entry is a
 * range of the indices that nodes refer to. After loading, upload() must succeed before anything
 * can be drawn. Both the single and the instanced draw walk the node tree depth first and multiply
 * the transformations on the way down.
 */
#include "CMeshAssimpModel.h"

#include "CCamera.h"
#include "CEngineSettings.h"
#include "CModelImportProcess.h"
#include "CTextureCache.h"
#include "IVscaHost.h"
#include "QKvlXmlDocument.h"
#include "SMaterial.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>

#include <QHash>

#include <algorithm>
#include <cstring>
#include <cmath>

namespace {

// Whether the model file is an XML document: its first character, after a
// byte-order mark and blanks, opens markup (in UTF-8, or UTF-16 of either
// order).
bool meshModelIsXml(const QByteArray &bytes)
{
    // The length 2 is given for the patterns with a zero byte, as a plain literal would end at it.
    // A UTF-16 mark alone counts as XML, without a look for the bracket.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArray("<\0", 2))
        || bytes.startsWith(QByteArray("\0<", 2)))
        return true;
    // Skips the three bytes of a UTF-8 mark, so that the mark, two blanks and '<' are found at
    // position 5.
    int at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size()
           && (bytes.at(at) == ' ' || bytes.at(at) == '\t' || bytes.at(at) == '\r' || bytes.at(at) == '\n'))
        ++at;
    // A file of blanks only, or an empty one, runs off the end and is not XML.
    return at < bytes.size() && bytes.at(at) == '<';
}

// Triangulate and SortByPType leave points and lines in meshes of their own, whose faces readMesh
// then passes over. The handedness, winding and UV flips change the data itself, so nothing later
// in this code converts axes or texture coordinates.
constexpr unsigned MESHMODEL_FLAGS = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices
                                     | aiProcess_MakeLeftHanded | aiProcess_Triangulate | aiProcess_GenSmoothNormals
                                     | aiProcess_SortByPType | aiProcess_FlipUVs | aiProcess_FlipWindingOrder;

// One number for a colour, as SMaterial keeps specular, emissive and transparency as single
// floats. Alpha is left out: (0.9, 0.6, 0.3) gives 0.6.
float meshModelMean(const aiColor4D &c)
{
    return (c.r + c.g + c.b) / 3.0f;
}

// The bound in bytes, shared by all models. The reference is also how setImportBounds writes it.
qint64 &meshModelImportMemory()
{
    static qint64 bound = CMeshAssimpModel::defaultImportMemory;
    return bound;
}

// The same for the time bound, in milliseconds.
int &meshModelImportTime()
{
    static int bound = CMeshAssimpModel::defaultImportMilliseconds;
    return bound;
}

// The reply of the import's child process: a tag, then either an error
// text or the model's lists.
constexpr char MESHMODEL_REPLY_MODEL[4] = {'V', 'M', 'D', '1'};
// The tags have no closing zero, so they must be compared and written with the explicit length 4.
constexpr char MESHMODEL_REPLY_ERROR[4] = {'V', 'M', 'E', '1'};

// Builds the flat form of a model. Numbers are copied as they lie in memory, without any
// conversion of byte order or float format, so the bytes suit only a reader built with the same
// layout.
class MeshModelWriter
{
public:
    void raw(const void *data, qint64 size) { bytes.append(static_cast<const char *>(data), int(size)); }
    void u32(quint32 v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    // The length in front counts UTF-8 bytes, not characters.
    void text(const QString &t)
    {
        const QByteArray utf8 = t.toUtf8();
        u32(quint32(utf8.size()));
        raw(utf8.constData(), utf8.size());
    }
    // The prefix counts items, not bytes: three floats take 4 + 12 bytes. Items are copied as raw
    // memory, so T must be a plain type without pointers.
    template <typename T> void list(const QVector<T> &v)
    {
        u32(quint32(v.size()));
        raw(v.constData(), qint64(v.size()) * qint64(sizeof(T)));
    }
    QByteArray bytes;
};

// Reads what MeshModelWriter wrote; every length is checked against the
// bytes left before anything is made for it.
class MeshModelReader
{
public:
    // Keeps a reference to the array, which must outlive the reader.
    explicit MeshModelReader(const QByteArray &b)
        : bytes(b)
    {
    }
    // The one place where bytes are taken. A read that does not fit clears `ok` and leaves the
    // output untouched, and from then on every further read fails too. Callers can therefore read
    // several values and test `ok` once.
    bool raw(void *out, qint64 size)
    {
        if (!ok || size < 0 || size > left()) {
            ok = false;
            return false;
        }
        std::memcpy(out, bytes.constData() + at, size_t(size));
        at += size;
        return true;
    }
    quint32 u32()
    {
        // The zero start is what a failed read returns.
        quint32 v = 0;
        raw(&v, 4);
        return v;
    }
    float f32()
    {
        float v = 0.0f;
        raw(&v, 4);
        return v;
    }
    // A count of items of at least `itemSize` bytes each.
    bool count(quint32 &n, qint64 itemSize, qint64 maximum)
    {
        n = u32();
        // The product is formed in 64 bits, so a huge count cannot wrap into a small size. With
        // 100 bytes left and items of 4 bytes, 25 passes and 26 fails.
        if (!ok || qint64(n) > maximum || qint64(n) * itemSize > left())
            ok = false;
        return ok;
    }
    QString text()
    {
        // A text is limited to 1 MiB. Failure gives an empty string, which looks like a real empty
        // text, so only `ok` tells the two apart.
        quint32 n = 0;
        if (!count(n, 1, 1 << 20))
            return QString();
        const QByteArray utf8 = bytes.mid(int(at), int(n));
        at += n;
        return QString::fromUtf8(utf8);
    }
    template <typename T> bool list(QVector<T> &v, qint64 maximum)
    {
        quint32 n = 0;
        // Must come before the resize: a damaged count would otherwise reserve memory for items
        // that the reply cannot hold.
        if (!count(n, qint64(sizeof(T)), maximum))
            return false;
        v.resize(int(n));
        return raw(v.data(), qint64(n) * qint64(sizeof(T)));
    }
    qint64 left() const { return bytes.size() - at; }

    const QByteArray &bytes;
    qint64 at = 0;
    // Never set back to true once a read has failed.
    bool ok = true;
};

// Writes the node before its children. Entries go out as positions in the entry list, as pointers
// mean nothing in another process, and an entry used by several nodes stays shared after reading.
void meshModelPackNode(MeshModelWriter &w, const SModelNode &node,
                       const QHash<const SMeshEntry *, quint32> &entryIndex)
{
    w.text(node.name);
    // constData() gives the 16 floats column by column; meshModelUnpackNode allows for that.
    w.raw(node.transformation.constData(), 16 * 4);
    w.u32(quint32(node.meshes.size()));
    for (const QSharedPointer<SMeshEntry> &e : node.meshes)
        w.u32(entryIndex.value(e.data()));
    w.u32(quint32(node.children.size()));
    for (const SModelNode &child : node.children)
        meshModelPackNode(w, child, entryIndex);
}

// A node takes at least its name length, matrix and two counts.
constexpr qint64 MESHMODEL_NODE_BYTES = 4 + 64 + 4 + 4;

// Mirrors meshModelPackNode. `nodesLeft` is one budget for the whole tree, lowered by each call,
// while `depth` bounds the recursion and with it the stack. The node may be half filled when this
// returns false.
bool meshModelUnpackNode(MeshModelReader &r, SModelNode &node, const QVector<QSharedPointer<SMeshEntry>> &entries,
                         int depth, qint64 &nodesLeft)
{
    if (depth > CMeshAssimpModel::maxNodeDepth || --nodesLeft < 0)
        return false;
    node.name = r.text();
    float m[16];
    // Also catches a failed name, since the reader refuses everything after its first failure.
    if (!r.raw(m, sizeof m))
        return false;
    // An infinite or NaN element would spread through every product below this node.
    for (float v : m) {
        if (!std::isfinite(v))
            return false;
    }
    // The constructor reads its array row by row, but the floats were written by columns. A
    // translation in x, element 12 of the written array, lands in row 3, column 0, and the
    // transpose brings it back to row 0, column 3.
    node.transformation = QMatrix4x4(m).transposed();
    quint32 meshes = 0;
    if (!r.count(meshes, 4, CMeshAssimpModel::maxMeshes))
        return false;
    for (quint32 i = 0; i < meshes; ++i) {
        const quint32 index = r.u32();
        // An index equal to the number of entries is already out of range.
        if (!r.ok || index >= quint32(entries.size()))
            return false;
        node.meshes.append(entries.at(int(index)));
    }
    quint32 children = 0;
    // Checks the children against both the bytes left and the node budget before the list is made.
    if (!r.count(children, MESHMODEL_NODE_BYTES, nodesLeft))
        return false;
    // The list gets its final size first, so the references passed down stay valid during the
    // loop.
    node.children.resize(int(children));
    for (quint32 i = 0; i < children; ++i) {
        if (!meshModelUnpackNode(r, node.children[int(i)], entries, depth + 1, nodesLeft))
            return false;
    }
    return true;
}

// The private pool the imports run on, one worker per core.
QThreadPool &meshModelPool()
{
    static QThreadPool pool;
    return pool;
}

// The imports of the program's own models (resource paths, which never
// change), packed, by path and centring: each is imported once per run,
// not once per project that shows it.
QMutex &meshModelResourceMutex()
{
    static QMutex mutex;
    return mutex;
}

// To be touched only while meshModelResourceMutex() is held.
QHash<QString, QByteArray> &meshModelResourceReplies()
{
    static QHash<QString, QByteArray> replies;
    return replies;
}

// Centring changes the root's transformation, so the same path has two distinct results:
// ":/a.obj|centred" and ":/a.obj|".
QString meshModelResourceKey(const QString &path, bool centre)
{
    return path + (centre ? QStringLiteral("|centred") : QStringLiteral("|"));
}
} // namespace

// Loads the lists but makes no OpenGL objects. A failure does not throw: it leaves `error` set and
// the lists empty, which upload() then reports by returning false.
CMeshAssimpModel::CMeshAssimpModel(const QString &path, bool centre)
    : centreModel(centre)
{
    model = 1;
    // Has to be set before the import, as readMaterial puts it in front of texture names:
    // "/m/car.obj" gives "/m/".
    folderPath = QFileInfo(path).path() + QLatin1Char('/');
    const bool resource = path.startsWith(QLatin1String(":/"));
    if (resource) {
        QByteArray imported;
        {
            // The lock covers the lookup only. The byte array is copied out, so unpacking does not
            // hold up other threads.
            QMutexLocker lock(&meshModelResourceMutex());
            imported = meshModelResourceReplies().value(meshModelResourceKey(path, centre));
        }
        // A miss or a reply that does not unpack falls through to the ordinary import.
        if (!imported.isEmpty() && unpackModel(imported)) {
            source = path;
            return;
        }
    }
    QThreadPool &pool = meshModelPool();
    bool loaded = false;
    // The file is checked before it is opened (a FIFO or a device would
    // block the open or never end) and read no further than the bound.
    const QFileInfo info(path);
    if (!info.exists())
        error = QStringLiteral("Error loading model: the file does not exist");
    else if (!info.isFile())
        error = QStringLiteral("Error loading model: not a regular file");
    else if (info.size() > maxFileSize)
        error = QStringLiteral("Error loading model: the file is larger than %1 MiB").arg(maxFileSize / (1024 * 1024));
    // With an error found here no job is started, and the wait below ends at once.
    if (!error.isEmpty()) {
        dispatchLog(0, 0, error);
    } else {
        // The job holds `this` and a reference to the local `loaded`. Both stay valid because the
        // constructor does not go on before the pool is done.
        pool.start([this, path, &loaded]() {
            QFile file(path);
            QByteArray bytes;
            if (!file.open(QIODevice::ReadOnly) || file.isSequential()) {
                error = QStringLiteral("Error loading model: the file cannot be read");
                dispatchLog(0, 0, error);
                return;
            }
            // One byte more than allowed is asked for, so that a file which grew after the size
            // check is noticed rather than cut off.
            bytes = file.read(maxFileSize + 1);
            if (bytes.size() > maxFileSize) {
                error = QStringLiteral("Error loading model: the file is larger than %1 MiB")
                            .arg(maxFileSize / (1024 * 1024));
                dispatchLog(0, 0, error);
                return;
            }
            loaded = loadFromData(bytes);
        });
    }
    // The GUI stays responsive while the worker imports; the import touches
    // only this model's lists. The user may cancel it.
    while (!pool.waitForDone(50)) {
        // Cancelling only sets the flag, whose address loadFromData hands to the running import.
        // The loop goes on until the worker has really ended, as the worker still uses this
        // object.
        if (vscaProcessEventsOfferingCancel())
            cancelled = true;
    }
    // Failed imports are not stored, so the next model with this path tries again.
    if (resource && loaded) {
        const QByteArray packed = packModel();
        QMutexLocker lock(&meshModelResourceMutex());
        meshModelResourceReplies().insert(meshModelResourceKey(path, centre), packed);
    }
    source = path;
}

// Imports on the calling thread, without the pool and the resource cache, and sets neither
// `source` nor `folderPath`.
CMeshAssimpModel::CMeshAssimpModel(const QByteArray &bytes, bool centre)
    : centreModel(centre)
{
    model = 1;
    loadFromData(bytes);
}

CMeshAssimpModel::~CMeshAssimpModel() = default;

// Returns a model ready to draw, which the caller owns, or null with the reason in `failure`. Both
// output pointers may be null.
CMeshAssimpModel *CMeshAssimpModel::load(const QString &path, bool centre, QString *failure, bool *cancelled)
{
    auto *m = new CMeshAssimpModel(path, centre);
    // Cleared first, so a cancel that came too late to stop a successful import is reported as
    // false.
    if (cancelled)
        *cancelled = false;
    // upload() refuses a model without vertices, which is how a failed import shows up here.
    if (!m->upload()) {
        if (failure)
            *failure = m->error.isEmpty() ? QStringLiteral("Error: No meshes found") : m->error;
        if (cancelled)
            *cancelled = m->cancelled;
        delete m;
        return nullptr;
    }
    return m;
}

// Holds for all later imports. loadFromData reads both values once at its start, so an import
// already past that point keeps the time limit it began with.
void CMeshAssimpModel::setImportBounds(qint64 memory, int milliseconds)
{
    meshModelImportMemory() = memory;
    meshModelImportTime() = milliseconds;
}

// Checks the bytes, runs the import and takes over its reply. The lists change only when
// unpackModel accepts the whole reply; in all other cases `error` says why and false is returned.
bool CMeshAssimpModel::loadFromData(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        error = QStringLiteral("Error loading file: (assimp:) empty file");
        dispatchLog(0, 0, error);
        return false;
    }
    // A model written in XML (Collada) keeps within the bounds of every XML
    // document from outside.
    QString refused;
    if (meshModelIsXml(bytes) && !QKvlXmlDocument::isWithinBounds(bytes, &refused)) {
        error = QStringLiteral("Error loading model: %1").arg(refused);
        dispatchLog(0, 0, error);
        return false;
    }
    const qint64 memory = meshModelImportMemory();
    const int milliseconds = meshModelImportTime();
    // The importer runs in a child process: what it makes comes back packed.
    auto work = [this, &bytes, memory]() {
        MeshModelWriter w;
        bool imported = false;
        // Running out of memory becomes an ordinary error text, so it travels back in the reply
        // like any other failure.
        try {
            imported = importData(bytes);
        } catch (const std::bad_alloc &) {
            error = QStringLiteral("Error loading model: the import needs more than %1 MiB of memory")
                        .arg(memory / (1024 * 1024));
        }
        if (imported)
            return packModel();
        // An error reply is the tag followed by one length-prefixed text.
        w.raw(MESHMODEL_REPLY_ERROR, 4);
        w.text(error);
        return w.bytes;
    };
    QByteArray reply;
    const CModelImportProcess::Outcome outcome =
        CModelImportProcess::run(work, reply, memory, milliseconds, memory, &cancelled);
    bool loaded = false;
    switch (outcome) {
    case CModelImportProcess::OutOfTime:
        // Divided as a double to keep fractions: 1500 ms reads as 1.5 s.
        error = QStringLiteral("Error loading model: the import takes longer than %1 s").arg(milliseconds / 1000.0);
        break;
    case CModelImportProcess::Cancelled:
        error = QStringLiteral("Error loading model: cancelled");
        break;
    case CModelImportProcess::ReplyTooLarge:
        error = QStringLiteral("Error loading model: the model needs more than %1 MiB of memory")
                    .arg(memory / (1024 * 1024));
        break;
    case CModelImportProcess::Failed:
        error = QStringLiteral("Error loading model: the importer failed on this file (a damaged file, or more "
                               "than %1 MiB of memory)")
                    .arg(memory / (1024 * 1024));
        break;
    case CModelImportProcess::Finished:
        if (reply.startsWith(QByteArray(MESHMODEL_REPLY_ERROR, 4))) {
            MeshModelReader r(reply);
            // Steps over the tag, which has just been compared.
            r.at = 4;
            error = r.text();
            // Covers an error text that is empty as well as one that could not be read.
            if (error.isEmpty())
                error = QStringLiteral("Error loading model");
        } else if (!unpackModel(reply)) {
            error = QStringLiteral("Error loading model: the importer's reply is damaged");
        } else {
            loaded = true;
        }
        break;
    }
    // importData only sets `error`; it is logged here, once for every outcome of the run.
    if (!loaded)
        dispatchLog(0, 0, error);
    return loaded;
}

// The order of the fields is the format, so a change here needs the same change in unpackModel.
// Materials come before entries and entries before nodes, because each refers to the earlier list
// by position.
QByteArray CMeshAssimpModel::packModel() const
{
    MeshModelWriter w;
    w.raw(MESHMODEL_REPLY_MODEL, 4);
    w.list(positions);
    w.list(normals);
    w.list(indices);
    w.u32(quint32(texCoords.size()));
    for (const QVector<float> &channel : texCoords)
        w.list(channel);
    // Maps each material's address to its place in the list, so an entry's pointer can be written
    // as a number.
    QHash<const SMaterial *, quint32> materialIndex;
    w.u32(quint32(materialList.size()));
    for (int i = 0; i < materialList.size(); ++i) {
        const SMaterial &m = *materialList.at(i);
        materialIndex.insert(&m, quint32(i));
        w.text(m.name);
        w.f32(float(m.color.redF()));
        w.f32(float(m.color.greenF()));
        w.f32(float(m.color.blueF()));
        w.f32(float(m.color.alphaF()));
        w.f32(m.specular);
        w.f32(m.emissive);
        w.f32(m.transparency);
        w.text(m.textureFile);
    }
    QHash<const SMeshEntry *, quint32> entryIndex;
    w.u32(quint32(meshEntries.size()));
    for (int i = 0; i < meshEntries.size(); ++i) {
        const SMeshEntry &e = *meshEntries.at(i);
        entryIndex.insert(&e, quint32(i));
        w.text(e.name);
        w.u32(e.firstIndex);
        w.u32(e.indexCount);
        // Zero means no material, so positions are stored one higher: the first material is
        // written as 1.
        w.u32(e.material ? materialIndex.value(e.material.data()) + 1 : 0);
    }
    meshModelPackNode(w, root, entryIndex);
    return w.bytes;
}

// Reads into locals and assigns the members only at the end, so a refused reply leaves the model
// as it was. The drawing and bounds code relies on the checks made here and does not repeat them.
bool CMeshAssimpModel::unpackModel(const QByteArray &reply)
{
    MeshModelReader r(reply);
    char tag[4];
    if (!r.raw(tag, 4) || std::memcmp(tag, MESHMODEL_REPLY_MODEL, 4) != 0)
        return false;
    QVector<float> p;
    QVector<float> n;
    QVector<quint32> idx;
    // Positions must come in threes, and normals are either absent or as many as the positions.
    // The limit on indices keeps their size in bytes within an int: 536870911 * 4 = 2147483644.
    if (!r.list(p, qint64(maxVertices) * 3) || p.size() % 3 != 0 || !r.list(n, p.size())
        || (!n.isEmpty() && n.size() != p.size()) || !r.list(idx, std::numeric_limits<int>::max() / 4))
        return false;
    const quint32 vertices = quint32(p.size() / 3);
    // computeBounds looks up positions by these values without a check. Nine floats make three
    // vertices, so 0 to 2 are allowed.
    for (quint32 i : idx) {
        if (i >= vertices)
            return false;
    }
    quint32 channels = 0;
    // Each channel takes at least its 4-byte count.
    if (!r.count(channels, 4, maxTexCoordChannels))
        return false;
    QVector<QVector<float>> uv;
    uv.resize(int(channels));
    // Every channel must hold exactly two floats for each vertex, also where a mesh had no
    // coordinates of its own.
    for (QVector<float> &channel : uv) {
        if (!r.list(channel, qint64(vertices) * 2) || channel.size() != int(vertices) * 2)
            return false;
    }
    quint32 materialCount = 0;
    // The smallest material is 36 bytes: two text lengths and seven floats.
    if (!r.count(materialCount, 4 + 7 * 4 + 4, maxMaterials))
        return false;
    QVector<QSharedPointer<SMaterial>> materialsRead;
    for (quint32 i = 0; i < materialCount; ++i) {
        QSharedPointer<SMaterial> m(new SMaterial());
        m->name = r.text();
        float c[4];
        // Clamped because QColor::fromRgbF expects components from 0 to 1.
        for (float &v : c)
            v = qBound(0.0f, r.f32(), 1.0f);
        m->color = QColor::fromRgbF(double(c[0]), double(c[1]), double(c[2]), double(c[3]));
        m->specular = r.f32();
        m->emissive = r.f32();
        m->transparency = r.f32();
        m->textureFile = r.text();
        // One test of `ok` covers all the reads of this material.
        if (!r.ok || !std::isfinite(m->specular) || !std::isfinite(m->emissive) || !std::isfinite(m->transparency))
            return false;
        materialsRead.append(m);
    }
    quint32 entryCount = 0;
    // An entry takes at least 16 bytes: the name's length and three numbers.
    if (!r.count(entryCount, 16, maxMeshes))
        return false;
    QVector<QSharedPointer<SMeshEntry>> entriesRead;
    for (quint32 i = 0; i < entryCount; ++i) {
        auto e = QSharedPointer<SMeshEntry>::create();
        e->name = r.text();
        e->firstIndex = r.u32();
        e->indexCount = r.u32();
        const quint32 material = r.u32();
        // The sum is formed in 64 bits, as 4294967295 + 2 would wrap to 1 in 32 bits and pass. A
        // material number equal to the count is valid, because the numbers start at 1.
        if (!r.ok || quint64(e->firstIndex) + e->indexCount > quint64(idx.size()) || material > materialCount)
            return false;
        if (material > 0)
            e->material = materialsRead.at(int(material - 1));
        entriesRead.append(e);
    }
    SModelNode tree;
    // The bytes left limit how many nodes there can be: 760 bytes at 76 each give 10, plus one
    // spare.
    qint64 nodesLeft = r.left() / MESHMODEL_NODE_BYTES + 1;
    // Bytes left over after the tree also mean a damaged reply.
    if (!meshModelUnpackNode(r, tree, entriesRead, 0, nodesLeft) || r.left() != 0)
        return false;
    positions = p;
    normals = n;
    indices = idx;
    texCoords = uv;
    materialList = materialsRead;
    meshEntries = entriesRead;
    root = tree;
    return true;
}

// Fills the member lists directly and may leave them partly filled when it returns false;
// loadFromData then sends back the error instead of the lists. Materials, meshes and nodes are
// read in this order because each step looks up the list made before it.
bool CMeshAssimpModel::importData(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        error = QStringLiteral("Error loading file: (assimp:) empty file");
        return false;
    }
    // The importer owns the scene and frees it on leaving, so everything needed is copied out
    // below.
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFileFromMemory(bytes.constData(), size_t(bytes.size()), MESHMODEL_FLAGS, "");
    if (!scene) {
        const QString text = QString::fromUtf8(importer.GetErrorString());
        // Assimp may hand back an allocation failure as error text instead of an exception, so it
        // is recognised by its name here.
        if (text.contains(QLatin1String("bad_alloc")))
            error = QStringLiteral("Error loading model: the import needs more than %1 MiB of memory")
                        .arg(meshModelImportMemory() / (1024 * 1024));
        else
            error = QStringLiteral("Error loading file: (assimp:) ") + text;
        return false;
    }
    // The same limits as in unpackModel, which would otherwise refuse the reply with a less useful
    // message.
    if (scene->mNumMaterials > unsigned(maxMaterials) || scene->mNumMeshes > unsigned(maxMeshes)) {
        error = QStringLiteral("Error loading model: too many meshes or materials");
        return false;
    }
    for (unsigned i = 0; i < scene->mNumMaterials; ++i)
        materialList.append(readMaterial(scene->mMaterials[i]));
    if (scene->mNumMeshes == 0) {
        error = QStringLiteral("Error: No meshes found");
        return false;
    }
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        if (!readMesh(scene->mMeshes[i])) {
            error = QStringLiteral("Error loading model: too many vertices");
                return false;
        }
    }
    if (!scene->mRootNode) {
        error = QStringLiteral("Error loading model");
        return false;
    }
    if (!readNode(scene->mRootNode, root, 0)) {
        error = QStringLiteral("Error loading model: nodes nested too deeply");
        return false;
    }
    // Centring moves the root and leaves the vertices alone. For bounds in x from 2 to 6 the
    // centre is 4, and the shift of -4 puts the model at -2 to 2.
    if (centreModel) {
        const float inf = std::numeric_limits<float>::infinity();
        QVector3D lo(inf, inf, inf);
        QVector3D hi;
        computeBounds(root, QMatrix4x4(), lo, hi);
        const QVector3D centre = (lo + hi) / 2.0f;
        QMatrix4x4 shift;
        shift.translate(-centre);
        // Multiplied from the left, so the shift acts after the root's own transformation, in the
        // space the bounds were measured in.
        root.transformation = shift * root.transformation;
    }
    return true;
}

// A property the file does not give falls back to a fixed value: black for the diffuse colour, 0
// for the others. The material's alpha is always 1.
QSharedPointer<SMaterial> CMeshAssimpModel::readMaterial(const aiMaterial *m) const
{
    QSharedPointer<SMaterial> material(new SMaterial());
    aiString name;
    if (aiGetMaterialString(m, AI_MATKEY_NAME, &name) == AI_SUCCESS && name.length > 0)
        material->name = QString::fromUtf8(name.C_Str());
    aiColor4D c(0.0f, 0.0f, 0.0f, 1.0f);
    if (aiGetMaterialColor(m, AI_MATKEY_COLOR_DIFFUSE, &c) == AI_SUCCESS)
        material->color = QColor::fromRgbF(qBound(0.0, double(c.r), 1.0), qBound(0.0, double(c.g), 1.0),
                                           qBound(0.0, double(c.b), 1.0), 1.0);
    else
        material->color = QColor::fromRgbF(0.0, 0.0, 0.0, 1.0);
    aiColor4D s(0.0f, 0.0f, 0.0f, 0.0f);
    material->specular = aiGetMaterialColor(m, AI_MATKEY_COLOR_SPECULAR, &s) == AI_SUCCESS ? meshModelMean(s) : 0.0f;
    aiColor4D e(0.0f, 0.0f, 0.0f, 0.0f);
    material->emissive = aiGetMaterialColor(m, AI_MATKEY_COLOR_EMISSIVE, &e) == AI_SUCCESS ? meshModelMean(e) : 0.0f;
    aiColor4D t(0.0f, 0.0f, 0.0f, 0.0f);
    material->transparency = aiGetMaterialColor(m, AI_MATKEY_COLOR_TRANSPARENT, &t) == AI_SUCCESS ? meshModelMean(t) : 0.0f;
    material->textureFile.clear();
    // Only the first diffuse texture is used. Its name is joined to the model's folder:
    // "tex/a.png" beside "/m/car.obj" gives "/m/tex/a.png".
    if (aiGetMaterialTextureCount(m, aiTextureType_DIFFUSE) > 0) {
        aiString path;
        if (aiGetMaterialTexture(m, aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS)
            material->textureFile = folderPath + QString::fromUtf8(path.C_Str());
    }
    return material;
}

// Appends one mesh to the lists that all meshes share. Its vertices start at `base`, and its own
// indices are raised by that much.
bool CMeshAssimpModel::readMesh(const aiMesh *mesh)
{
    const quint32 base = quint32(positions.size() / 3);
    // Tested before anything is appended, with a 64-bit sum that cannot wrap.
    if (qint64(base) + qint64(mesh->mNumVertices) > qint64(maxVertices))
        return false;
    auto entry = QSharedPointer<SMeshEntry>::create();
    entry->firstIndex = quint32(indices.size());
    entry->name = QString::fromUtf8(mesh->mName.C_Str());
    for (unsigned v = 0; v < mesh->mNumVertices; ++v)
        positions << mesh->mVertices[v].x << mesh->mVertices[v].y << mesh->mVertices[v].z;
    if (mesh->HasNormals()) {
        // Growing to the full length gives zero normals to vertices of earlier meshes that had
        // none.
        normals.resize(positions.size());
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const int at = int((base + v) * 3);
            normals[at] = mesh->mNormals[v].x;
            normals[at + 1] = mesh->mNormals[v].y;
            normals[at + 2] = mesh->mNormals[v].z;
        }
    }
    int channels = 0;
    // Counts up to the first missing channel; any after a gap are not read.
    while (channels < maxTexCoordChannels && mesh->HasTextureCoords(unsigned(channels)))
        ++channels;
    if (texCoords.size() < channels)
        texCoords.resize(channels);
    // Two floats for each vertex: 9 position floats are 3 vertices and make 6.
    const int total = positions.size() / 3 * 2;
    // Channels this mesh lacks grow as well, filled with zeros, so that a vertex has the same
    // number in every channel.
    for (QVector<float> &channel : texCoords)
        channel.resize(total);
    for (int c = 0; c < channels; ++c) {
        QVector<float> &channel = texCoords[c];
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const int at = int((base + v) * 2);
            channel[at] = mesh->mTextureCoords[c][v].x;
            // A one-dimensional coordinate gets 0 as its second value.
            channel[at + 1] = mesh->mNumUVComponents[c] > 1 ? mesh->mTextureCoords[c][v].y : 0.0f;
        }
    }
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace &face = mesh->mFaces[f];
        // Points and lines are left out, so an entry may end up with no indices at all.
        if (face.mNumIndices != 3)
            continue;
        for (unsigned k = 0; k < 3; ++k) {
            if (face.mIndices[k] >= mesh->mNumVertices)
                return false;
            // With 100 vertices already stored, the face 0, 1, 2 becomes 100, 101, 102.
            indices << base + face.mIndices[k];
        }
    }
    entry->indexCount = quint32(indices.size()) - entry->firstIndex;
    // A material number out of range leaves the entry without one. It can then still be drawn
    // singly, but canDrawInstanced returns false.
    if (mesh->mMaterialIndex < unsigned(materialList.size()))
        entry->material = materialList.at(int(mesh->mMaterialIndex));
    // Appended even when it has no triangles: nodes name meshes by their number in the scene, and
    // leaving one out would shift all that follow.
    meshEntries.append(entry);
    return true;
}

// Copies the node tree, with the root at depth 0. Returns false as soon as a branch goes deeper
// than maxNodeDepth, the limit unpackModel applies as well.
bool CMeshAssimpModel::readNode(const aiNode *node, SModelNode &target, int depth)
{
    if (depth > maxNodeDepth)
        return false;
    target.name = QString::fromUtf8(node->mName.C_Str());
    const aiMatrix4x4 &m = node->mTransformation;
    // Assimp names its elements by row, a1 to a4 being the first, which is the order this
    // constructor takes.
    target.transformation = QMatrix4x4(m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4, m.d1,
                                       m.d2, m.d3, m.d4);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        const unsigned index = node->mMeshes[i];
        // Mesh numbers out of range are dropped without failing the import.
        if (index < unsigned(meshEntries.size()))
            target.meshes.append(meshEntries.at(int(index)));
    }
    target.children.resize(int(node->mNumChildren));
    for (unsigned i = 0; i < node->mNumChildren; ++i) {
        if (!readNode(node->mChildren[i], target.children[int(i)], depth + 1))
            return false;
    }
    return true;
}

// Widens the given minimum and maximum, which the caller must start off. The matrix is passed by
// value, so one branch does not disturb its siblings.
void CMeshAssimpModel::computeBounds(const SModelNode &node, QMatrix4x4 accumulated, QVector3D &minimum,
                                     QVector3D &maximum) const
{
    accumulated = accumulated * node.transformation;
    for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
        // Goes through the indices, so vertices that no triangle uses do not count, and a mesh
        // used by two nodes counts at both places.
        for (quint32 i = entry->firstIndex; i < entry->firstIndex + entry->indexCount; ++i) {
            const int v = int(indices.at(int(i))) * 3;
            const QVector3D p = accumulated.map(QVector3D(positions.at(v), positions.at(v + 1), positions.at(v + 2)));
            for (int k = 0; k < 3; ++k) {
                minimum[k] = qMin(minimum[k], p[k]);
                maximum[k] = qMax(maximum[k], p[k]);
            }
        }
    }
    for (const SModelNode &child : node.children)
        computeBounds(child, accumulated, minimum, maximum);
}

// Works out the bounding box and hands the lists to uploadBuffers. False means there are no
// vertices, as after a failed import.
bool CMeshAssimpModel::upload()
{
    if (positions.isEmpty())
        return false;
    const float inf = std::numeric_limits<float>::infinity();
    QVector3D lo(inf, inf, inf);
    QVector3D hi;
    computeBounds(root, QMatrix4x4(), lo, hi);
    // The minimum is still infinite when no node has a triangle; the box then shrinks to a point.
    if (!std::isfinite(lo.x()))
        lo = hi;
    box = CBoundingBox::fromMinMax(lo, hi);
    // Only the first texture coordinate channel is passed on, or an empty list if there is none.
    uploadBuffers(positions, normals, texCoords.isEmpty() ? QVector<float>() : texCoords.first(), QVector<float>(),
                  indices);
    return true;
}

// Moves each component 80 percent of the way to the tint and drops the fraction: 100 towards 200
// gives 180. A tint alpha of 0 is taken as 255.
QColor CMeshAssimpModel::tintedColor(const QColor &m, QRgb tint)
{
    auto mix = [](int a, int b) { return int(double(a) + double(b - a) * 0.8); };
    return QColor(mix(m.red(), qRed(tint)), mix(m.green(), qGreen(tint)), mix(m.blue(), qBlue(tint)),
                  mix(m.alpha(), qAlpha(tint) ? qAlpha(tint) : 255));
}

// Needs a current OpenGL context and a shader, and otherwise draws nothing. Without a camera the
// stored vertex array is used, made on the first draw; with one, a temporary array is set up for
// this call and destroyed after it.
void CMeshAssimpModel::draw(const QMatrix4x4 &world, bool applyMaterials, unsigned int tint, CCamera *camera)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !shader || !ensureUploaded())
        return;
    if (!camera) {
        if (!vertexArray)
            setupAttributes();
        if (!vertexArray)
            return;
        vertexArray->bind();
        drawNode(root, world, QMatrix4x4(), applyMaterials, tint, nullptr);
        vertexArray->release();
        return;
    }
    QOpenGLVertexArrayObject temporary;
    temporary.create();
    temporary.bind();
    bindAttributes(shader);
    drawNode(root, world, QMatrix4x4(), applyMaterials, tint, camera);
    temporary.release();
    temporary.destroy();
}

void CMeshAssimpModel::drawNode(const SModelNode &node, const QMatrix4x4 &world, QMatrix4x4 accumulated,
                                bool applyMaterials, unsigned int tint, CCamera *camera)
{
    // The parent's product comes first, so a vertex passes through its own node, then each parent,
    // then `world`.
    accumulated = accumulated * node.transformation;
    setMatrices(world * accumulated, camera);
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
        // An entry without a material is drawn with whatever uniforms were set last.
        if (applyMaterials && entry->material)
            applyMaterial(*entry->material, tint);
        // The last argument is a position in the index buffer in bytes: first index 300 gives
        // 1200.
        gl->glDrawElements(GL_TRIANGLES, GLsizei(entry->indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void *>(quintptr(entry->firstIndex) * 4));
    }
    for (const SModelNode &child : node.children)
        drawNode(child, world, accumulated, applyMaterials, tint, camera);
}

void CMeshAssimpModel::applyMaterial(const SMaterial &m, unsigned int tint)
{
    CTextureCache &cache = CTextureCache::instance();
    // A material without a texture file binds the white texture, so the one of the mesh drawn
    // before does not stay in use.
    if (QOpenGLTexture *texture = m.textureFile.isEmpty() ? cache.whiteTexture() : cache.texture(m.textureFile)) {
        QOpenGLContext::currentContext()->extraFunctions()->glActiveTexture(GL_TEXTURE0);
        texture->bind();
        shader->setUniformValue("g_diffuseTexture", 0);
    }
    shader->setUniformValue("g_uvAdjust",
                            QVector4D(m.textureScaleU, m.textureScaleV, m.textureOffsetU, m.textureOffsetV));
    // Zero means no tint. Otherwise the alpha byte is forced to full, so the colour of a tint such
    // as 0x00FF0000 still counts.
    if (tint != 0) {
        const QColor c = tintedColor(m.color, QRgb(tint) | 0xFF000000u);
        shader->setUniformValue("g_diffuseColor",
                                QVector4D(float(c.redF()), float(c.greenF()), float(c.blueF()), 1.0f));
        const QColor t = QColor::fromRgb(QRgb(tint));
        shader->setUniformValue("g_ambientLightColor", QVector3D(float(t.redF()), float(t.greenF()), float(t.blueF())));
    } else {
        shader->setUniformValue("g_diffuseColor", QVector4D(float(m.color.redF()), float(m.color.greenF()),
                                                            float(m.color.blueF()), 1.0f));
        // Without a tint the ambient light is grey at half the engine's setting: 0.5 gives 0.25.
        // With one, the tint itself takes its place.
        const float a = CEngineSettings::instance().ambient / 2.0f;
        shader->setUniformValue("g_ambientLightColor", QVector3D(a, a, a));
    }
    shader->setUniformValue("g_specularSingleColor", m.specular);
    shader->setUniformValue("g_emissive", m.emissive);
}

namespace {
// Looks at every entry in the tree; a node without meshes does not stand in the way.
bool meshModelEntriesHaveMaterials(const SModelNode &node)
{
    for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
        if (!entry->material)
            return false;
    }
    for (const SModelNode &child : node.children) {
        if (!meshModelEntriesHaveMaterials(child))
            return false;
    }
    return true;
}

// Counts nodes, not meshes: a node with three meshes counts once, as its meshes share one
// transformation.
int meshModelNodesWithMeshes(const SModelNode &node)
{
    int count = node.meshes.isEmpty() ? 0 : 1;
    for (const SModelNode &child : node.children)
        count += meshModelNodesWithMeshes(child);
    return count;
}

// Moves the caller's pointer on by 16 floats, ready for the next matrix. The floats go out by
// columns, as drawInstancedNode binds them.
void meshModelPut(const QMatrix4x4 &m, float *&out)
{
    std::copy(m.constData(), m.constData() + 16, out);
    out += 16;
}
} // namespace

// To be asked before drawInstanced, which uses each entry's material without testing for null.
bool CMeshAssimpModel::canDrawInstanced() const
{
    return meshModelEntriesHaveMaterials(root);
}

// The number of records each instance needs; the caller's buffer must have room for them.
int CMeshAssimpModel::meshNodeCount() const
{
    return meshModelNodesWithMeshes(root);
}

// Writes the records of one instance. Each is 16 + 16 + 9 = 41 floats, so `out` needs 41 times
// meshNodeCount() floats. The caller's own pointer does not move.
void CMeshAssimpModel::instanceRecords(const QMatrix4x4 &world, const QMatrix4x4 &viewProjection, float *out) const
{
    writeInstanceRecords(root, world, QMatrix4x4(), viewProjection, out);
}

void CMeshAssimpModel::writeInstanceRecords(const SModelNode &node, const QMatrix4x4 &world, QMatrix4x4 accumulated,
                                            const QMatrix4x4 &viewProjection, float *&out) const
{
    // The products in the order the single draw forms them.
    accumulated = accumulated * node.transformation;
    // Nodes without meshes write nothing, but still pass their transformation on.
    // drawInstancedNode skips the same nodes, which keeps its numbering in step with the records.
    if (!node.meshes.isEmpty()) {
        const QMatrix4x4 nodeWorld = world * accumulated;
        meshModelPut(viewProjection * nodeWorld, out);
        meshModelPut(nodeWorld, out);
        // The inverse transpose of the upper 3x3 part keeps normals at right angles to surfaces
        // under uneven scaling.
        const QMatrix3x3 normal = nodeWorld.normalMatrix();
        std::copy(normal.constData(), normal.constData() + 9, out);
        out += 9;
    }
    for (const SModelNode &child : node.children)
        writeInstanceRecords(child, world, accumulated, viewProjection, out);
}

// Draws `count` instances whose records begin `offset` bytes into the instance buffer. All records
// of one instance lie together, followed by those of the next.
void CMeshAssimpModel::drawInstanced(int count, qintptr offset)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !shader || count <= 0 || !ensureUploaded())
        return;
    if (!vertexArray)
        setupAttributes();
    if (!vertexArray)
        return;
    vertexArray->bind();
    int index = 0;
    // The distance in bytes from a node's record in one instance to the same node's record in the
    // next.
    const qintptr stride = qintptr(meshNodeCount()) * instanceFloats * 4;
    drawInstancedNode(root, count, offset, stride, index);
    // The vertex array is also recorded for programs without these
    // attributes: it keeps none of them.
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    for (GLuint location = 3; location < 14; ++location) {
        gl->glVertexAttribDivisor(location, 0);
        gl->glDisableVertexAttribArray(location);
    }
    vertexArray->release();
}

// `index` is passed by reference and runs through the whole tree, numbering the nodes with meshes
// in the order writeInstanceRecords wrote them.
void CMeshAssimpModel::drawInstancedNode(const SModelNode &node, int count, qintptr offset, qintptr stride, int &index)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    if (!node.meshes.isEmpty()) {
        // The record of this node for the first instance; the stride leads to the others.
        const qintptr record = offset + qintptr(index++) * instanceFloats * 4;
        // Columns of the three matrices: 4, 4 and 3 locations.
        const int sizes[11] = {4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3};
        qintptr at = record;
        for (int i = 0; i < 11; ++i) {
            const GLuint location = GLuint(3 + i);
            gl->glEnableVertexAttribArray(location);
            // Takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, so that must
            // be the instance buffer.
            gl->glVertexAttribPointer(location, sizes[i], GL_FLOAT, GL_FALSE, GLsizei(stride),
                                      reinterpret_cast<const void *>(at));
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            gl->glVertexAttribDivisor(location, 1);
            // In bytes: the second matrix starts at 64, the normal matrix at 128, and the record
            // ends at 164.
            at += sizes[i] * 4;
        }
        for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
            // A tint of 0 means instanced models keep their own colours.
            applyMaterial(*entry->material, 0);
            gl->glDrawElementsInstanced(GL_TRIANGLES, GLsizei(entry->indexCount), GL_UNSIGNED_INT,
                                        reinterpret_cast<const void *>(quintptr(entry->firstIndex) * 4), count);
        }
    }
    for (const SModelNode &child : node.children)
        drawInstancedNode(child, count, offset, stride, index);
}

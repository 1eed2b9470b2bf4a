/*
 * Fits the timeline manager to the controller: look and cursors come from the application's style
 * and resources, rows and block copies are made for the controller's model types. Colours, metrics
 * and pixmaps are filled by the base class first and then adjusted here, so entries without a
 * replacement keep their base value. Objects arriving through base pointers are narrowed with
 * dynamic_cast, and another type gives null or not editable. timeLineManager() creates and
 * registers the shared instance.
 */
#include "QtTimeLineManagerArchi.h"

#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"
#include "QtTimeLineArchi.h"
#include "QtTimeLineBlockFactory.h"

#include <QApplication>
#include <QFile>
#include <QThread>

QtTimeLineManagerArchi::QtTimeLineManagerArchi()
{
    // Called in this constructor because virtual calls made while a base class is being
    // constructed would not reach the overrides below.
    initialise();
}

QtTimeLineManagerArchi::~QtTimeLineManagerArchi() = default;

const QList<QPair<int, int>> &QtTimeLineManagerArchi::styleColors()
{
    // Each pair is the timeline index, then the style index: {3, 82} fills m_colors[3] with style
    // colour 82.
    static const QList<QPair<int, int>> table = {
        {3, 82},  {6, 1},   {9, 88},  {12, 89}, {30, 82}, {32, 12}, {35, 16}, {36, 87},
        {38, 86}, {39, 9},  {40, 87}, {41, 18}, {42, 8},  {43, 18}, {46, 66}, {48, 84},
        {49, 84}, {51, 31}, {56, 91}, {57, 90}, {58, 85}};
    return table;
}

CSceneArchi *QtTimeLineManagerArchi::targetSceneArchi() const
{
    return dynamic_cast<CSceneArchi *>(targetScene());
}

bool QtTimeLineManagerArchi::isEditable() const
{
    CSceneArchi *scene = targetSceneArchi();
    // A target that is not a CSceneArchi cannot be edited. The null test comes first because
    // isLocked is called on the scene.
    return scene && QtTimeLineGenericManager::isEditable() && !scene->isLocked();
}

CTimeLineBlock *QtTimeLineManagerArchi::duplicateBlock(CTimeLineBlock *block)
{
    auto *source = dynamic_cast<CTimeLineBlockArchi *>(block);
    if (!source)
        return nullptr;
    // The caller receives a new object and is responsible for it.
    auto *copy = new CTimeLineBlockArchi(*source);
    copy->setTimeLine(nullptr);
    return copy;
}

QtTimeLineBlock *QtTimeLineManagerArchi::createBlockWidget(CTimeLineBlock *block, QtTimeLine *row)
{
    return QtTimeLineBlockFactory::create(this, block, row);
}

QtTimeLine *QtTimeLineManagerArchi::createTimeLineRow(CTimeLine *timeLine, QtTimeLineList *owner)
{
    auto *line = dynamic_cast<CTimeLineArchi *>(timeLine);
    return line ? new QtTimeLineArchi(this, line, owner) : nullptr;
}

QString QtTimeLineManagerArchi::translate(const QString &text) const
{
    return QtKvlWord::tr(text);
}

void QtTimeLineManagerArchi::initFont()
{
    m_font = QApplication::font();
    // The scaled size is cut to an int and kept at 1 or more, as QFont does not accept a pixel
    // size of zero.
    m_font.setPixelSize(qMax(1, int(QKvlStyle::scaledValue(10))));
}

void QtTimeLineManagerArchi::initColors()
{
    QtTimeLineManager::initColors();
    // Set before the style is looked up, so it holds without a style too.
    m_colors[45] = QColor(Qt::transparent);
    QKvlStyle *style = QKvlStyle::instance();
    if (!style)
        return;
    for (const auto &entry : styleColors()) {
        const QColor c = style->color(entry.second);
        if (c.isValid())
            m_colors[entry.first] = c;
    }
}

void QtTimeLineManagerArchi::initMetrics()
{
    QtTimeLineManager::initMetrics();
    for (int i = 0; i < m_metrics.size(); ++i) {
        if (m_metrics[i] != 0.0)
            m_metrics[i] = QKvlStyle::scaledValue(float(m_metrics[i]));
    }
    // Copied after the loop, so entry 49 takes the already scaled value and is not scaled twice.
    m_metrics[49] = m_metrics[21];
}

void QtTimeLineManagerArchi::initPixmaps()
{
    QtTimeLineManager::initPixmaps();
    // The resize cursors of the application's icons, when it ships them.
    const QString left = QStringLiteral(":/Icons/12_cursorBlockLeft");
    const QString right = QStringLiteral(":/Icons/12_cursorBlockRight");
    // Loading a missing file would replace the base class's pixmap with a null one.
    if (QFile::exists(left))
        m_pixmaps[17] = QPixmap(left);
    if (QFile::exists(right))
        m_pixmaps[18] = QPixmap(right);
}

QtTimeLineManager *timeLineManager()
{
    if (QtTimeLineManager *manager = QtTimeLineManager::existingInstance())
        return manager;
    // The check and the creation are not locked against each other, so the first call belongs on
    // the GUI thread; other threads use existingInstance.
    Q_ASSERT(!qApp || QThread::currentThread() == qApp->thread());
    auto *manager = new QtTimeLineManagerArchi;
    QtTimeLineManager::setInstance(manager);
    return manager;
}

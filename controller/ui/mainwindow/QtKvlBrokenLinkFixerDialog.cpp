/*
 * Collects broken links as entries and writes the repaired paths back on Ok. Each add method ties
 * a recorded path to the one object that uses it and hands the entry to the view, where the user
 * picks a new path. accept() runs applyNewPaths() between the main window's busy calls, and that
 * method picks the way of writing by which object pointer the entry carries.
 */
#include "QtKvlBrokenLinkFixerDialog.h"

#include "BrokenLinkEntry.h"
#include "C2DFrameItem.h"
#include "CBlockRackWithEffect.h"
#include "CBlockRackWithMedia.h"
#include "CEffect.h"
#include "CSAConfigScene.h"
#include "CTimeLineBlockArchi.h"
#include "QEffectParameter.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlBrokenLinkFixerView.h"
#include "QtKvlWord.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
int brokenLinkDialogScaled(int v)
{
    return QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(v)) : v;
}

// The parameter type of a media file.
constexpr int kBrokenLinkMediaParameter = 8;
} // namespace

QtKvlBrokenLinkFixerDialog::QtKvlBrokenLinkFixerDialog(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok)
{
    setObjectName(QStringLiteral("QFeatureWidget"));
    setTitle(QtKvlWord::tr(QStringLiteral("Broken links"), 0, -1, false));
    setClosable(false);
    setContentsMargins(0, 0, 0, 0);
    setMinimumSize(brokenLinkDialogScaled(375), brokenLinkDialogScaled(275));
    setResizable(true);
    m_view = new QtKvlBrokenLinkFixerView(this);
    setContentWidget(m_view);
}

QtKvlBrokenLinkFixerDialog::~QtKvlBrokenLinkFixerDialog() = default;

// Unlike the other add methods, this one also switches the view to frame links.
int QtKvlBrokenLinkFixerDialog::addFrameLink(const QString &path, C2DFrameItem *frame)
{
    auto *entry = new BrokenLinkEntry(BrokenLinkEntry::FrameLink, path);
    entry->frame = frame;
    m_empty = false;
    m_view->setFrameLink(true);
    return m_view->addEntry(entry);
}

int QtKvlBrokenLinkFixerDialog::addBlockLink(const QString &path, CTimeLineBlockArchi *block)
{
    auto *entry = new BrokenLinkEntry(BrokenLinkEntry::BlockLink, path);
    entry->block = block;
    m_empty = false;
    return m_view->addEntry(entry);
}

int QtKvlBrokenLinkFixerDialog::addEffectLink(const QString &path, CEffect *effect)
{
    auto *entry = new BrokenLinkEntry(BrokenLinkEntry::EffectLink, path);
    entry->effect = effect;
    m_empty = false;
    return m_view->addEntry(entry);
}

// The parameter named entry is the stand-alone scene; the list entry is called link here.
int QtKvlBrokenLinkFixerDialog::addStandAloneLink(const QString &path, CSAConfigScene *entry)
{
    auto *link = new BrokenLinkEntry(BrokenLinkEntry::StandAloneLink, path);
    link->sceneEntry = entry;
    m_empty = false;
    return m_view->addEntry(link);
}

// Skips entries without a usable new path and returns how many were handled. accept() uses the
// count to decide whether the project was modified.
int QtKvlBrokenLinkFixerDialog::applyNewPaths()
{
    int fixed = 0;
    // Pairs gathered under the lock and worked through after it, as moveMediaUse() is to run once
    // the lock is released.
    QList<QPair<QString, QString>> effectMedia; // from, to
    {
        QTimerLocker locker(QStringLiteral("QtKvlBrokenLinkFixerDialog::accept"));
        for (BrokenLinkEntry *entry : m_view->entries()) {
            if (!entry->isFixed())
                continue;
            const QString path = QFileInfo(entry->newPath()).filePath();
            // Each add method sets one of these four pointers, so the order of the tests does not
            // choose between targets.
            if (entry->sceneEntry) {
                entry->sceneEntry->setMediaPath(path);
            } else if (entry->block) {
                if (auto *rack = dynamic_cast<CBlockRackWithMedia *>(entry->block->rack()))
                    rack->setMediaPath(path);
            } else if (entry->effect) {
                for (QEffectParameter *parameter : entry->effect->params()) {
                    if (parameter && parameter->type() == kBrokenLinkMediaParameter) {
                        // The old path has to be noted before the next line overwrites it;
                        // otherwise the move would have no starting point.
                        effectMedia.append(qMakePair(parameter->stringValue(), path));
                        parameter->setStringValue(path, true);
                    }
                }
            } else if (entry->frame) {
                // Works on a copy, which reaches the frame only through setSettings() below.
                C2DFrameItemSettings settings = entry->frame->settings();
                settings.mediaPath = path;
                // The header gives the size; the picture is not decoded here.
                const QSize size = QImageReader(path).size();
                // A file whose header cannot be read gives an invalid size, and the frame then
                // keeps the size it had.
                if (size.isValid())
                    settings.size = size;
                entry->frame->setSettings(settings);
                entry->frame->setMediaPath(path, true);
            } else {
                // An entry without a target is not counted.
                continue;
            }
            ++fixed;
        }
    }
    // The effect's use of its file moves with it, as a choice in its
    // settings moves it; once the engine is let go.
    for (const auto &move : qAsConst(effectMedia))
        CBlockRackWithEffect::moveMediaUse(move.first, move.second);
    return fixed;
}

// Without a main window the paths are still applied; only the busy display and the view update
// fall away.
void QtKvlBrokenLinkFixerDialog::accept()
{
    auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
    if (window)
        window->beginBusy(QtKvlWord::tr(QStringLiteral("Fixing links..."), 0, -1, false));
    const int fixed = applyNewPaths();
    if (window) {
        if (fixed > 0) {
            // The project now names other files: it has to be saved.
            window->setWindowModified(true);
            window->OnUpdateView();
        }
        // Ends the busy state whether or not anything was fixed, to match beginBusy().
        window->endBusy();
    }
    QDialogBorderless::accept();
}

void QtKvlBrokenLinkFixerDialog::reject()
{
    // Nothing has to be undone: chosen paths stay in the entries until applyNewPaths() copies
    // them.
    QDialogBorderless::reject();
}

#pragma once

#include <QString>

class C2DFrameItem;
class CSAConfigScene;
class CEffect;
class CTimeLineBlockArchi;

// One missing file of a project: the path the project records, its file
// name, the new path the user chose (empty until then) and the one object
// that refers to it.
class BrokenLinkEntry
{
public:
    enum Kind { FrameLink, BlockLink, EffectLink, StandAloneLink };

    BrokenLinkEntry(Kind kind, const QString &path);

    Kind kind() const { return m_kind; }
    const QString &recordedPath() const { return m_recordedPath; }
    const QString &recordedFileName() const { return m_recordedFileName; }
    const QString &newPath() const { return m_newPath; }
    void setNewPath(const QString &path) { m_newPath = path; }
    // The new path when chosen, else the recorded one (normalised).
    QString shownPath() const;
    // A new path is chosen and names an existing file.
    bool isFixed() const;

    C2DFrameItem *frame = nullptr;
    CTimeLineBlockArchi *block = nullptr;
    CEffect *effect = nullptr;
    // A scene entry of a stand-alone controller's page (its picture).
    CSAConfigScene *sceneEntry = nullptr;

private:
    Kind m_kind;
    QString m_recordedPath;
    QString m_recordedFileName;
    QString m_newPath;
};

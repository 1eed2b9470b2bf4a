#pragma once

#include "CXmlElementRecord.h"
#include "QKvlUuidManager.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>

class CTouchPage;
class QXmlStreamReader;
class QXmlStreamWriter;

// One control of a touch page, in the form the stand-alone configuration
// uses: its kind, what it targets (kind of target, zone and scene index,
// page id, extra colour), its default name and its place on the page's
// grid. Every other attribute and child element of its "TOUCHCONTROL"
// element is kept as read and written back unchanged. Owned by its page.
class CTouchControl : public QKvlUuidManager
{
public:
    // What the settings getter and setter copy.
    struct Settings
    {
        int type = 0;
        int target = -1;
        QString defaultName;
        int zoneIndex = -1;
        int sceneIndex = -1;
        QString pageId;
        int extraColorIndex = 0;
    };

    CTouchControl(int type, CTouchPage *page);
    // A copy with a fresh UUID (newIdentity) or the source's.
    CTouchControl(const CTouchControl &source, bool newIdentity);
    ~CTouchControl() override;
    CTouchControl &operator=(const CTouchControl &) = delete;

    int type() const { return m_settings.type; }
    int target() const { return m_settings.target; }
    void setTarget(int target) { m_settings.target = target; }
    const QString &defaultName() const { return m_settings.defaultName; }
    int zoneIndex() const { return m_settings.zoneIndex; }
    int sceneIndex() const { return m_settings.sceneIndex; }
    const QString &pageId() const { return m_settings.pageId; }
    int extraColorIndex() const { return m_settings.extraColorIndex; }
    virtual Settings getSettings() const { return m_settings; }
    virtual void setSettings(const Settings &settings) { m_settings = settings; }

    QPoint gridPos() const { return m_gridPos; }
    void setGridPos(const QPoint &pos) { m_gridPos = pos; }
    QSize gridSize() const { return m_gridSize; }
    void setGridSize(const QSize &size) { m_gridSize = size; }
    CTouchPage *page() const { return m_page; }
    void setPage(CTouchPage *page) { m_page = page; }

    // "TOUCHCONTROL".
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;

private:
    Settings m_settings;
    QPoint m_gridPos;
    QSize m_gridSize{1, 1};
    CTouchPage *m_page;
    // The element's attributes as read (the known ones are replaced by the
    // current values on writing) and its child elements.
    QXmlStreamAttributes m_attributes;
    QList<CXmlElementRecord> m_children;
};

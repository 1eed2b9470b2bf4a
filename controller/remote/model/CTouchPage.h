#pragma once

#include "CTouchControl.h"
#include "CXmlElementRecord.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QXmlStreamAttributes>

class QXmlStreamReader;
class QXmlStreamWriter;

// A page of a touch device: a name, a background image, a grid and the
// controls placed on it, which it owns. Its identity is a UUID text that
// navigation buttons name; the page is not in the UUID registry.
// Attributes and child elements of its "TOUCHPAGE" element that this class
// does not know are kept as read and written back unchanged.
class CTouchPage
{
public:
    // Controls one page may bring from a file.
    static constexpr int MaxControls = 1024;

    struct params
    {
        QString name;
        QString imageUid;
        QString imagePath;
        int imageFit = 0;
    };

    explicit CTouchPage(const QString &name);
    CTouchPage(const CTouchPage &) = delete;
    CTouchPage &operator=(const CTouchPage &) = delete;
    virtual ~CTouchPage();

    // "TOUCHPAGE" with its controls; false only when the writer failed.
    virtual bool save(QXmlStreamWriter &writer) const;
    virtual bool load(QXmlStreamReader &reader);
    virtual const params &getParams() const { return m_params; }
    void setParams(const params &record) { m_params = record; }
    // A copy for this page, not added to the list; null when this page
    // refuses it.
    virtual CTouchControl *duplicateControl(const CTouchControl *source, bool newIdentity);
    // A new control of a kind for this page, not added to the list.
    virtual CTouchControl *createControl(int type);

    const QString &identity() const { return m_identity; }
    QString name() const { return m_params.name; }
    void setName(const QString &name) { m_params.name = name; }

    const QList<CTouchControl *> &controls() const { return m_controls; }
    // The page owns the control from then on.
    bool appendControl(CTouchControl *control);
    void insertControl(int index, CTouchControl *control);
    // Takes the control out of the list without deleting it.
    void removeControl(CTouchControl *control);
    // Position of the first control with the same UUID, -1 when none.
    int indexOfControl(const CTouchControl *control) const;

    int gridWidth() const { return m_gridWidth; }
    int gridHeight() const { return m_gridHeight; }
    QSize gridSize() const { return QSize(m_gridWidth, m_gridHeight); }
    void setGridSize(int width, int height);

    CTouchControl *controlByAutoNav(int kind) const;
    QList<CTouchControl *> autoNavControls() const;

    // Placement in a grid (the page's own grid for an invalid size).
    QPoint anchoredPos(const CTouchControl::params &record, const QSize &grid = QSize()) const;
    QRect controlRect(const CTouchControl::params &record, const QSize &grid = QSize()) const;
    bool isAreaFree(const QPoint &pos, const QSize &size) const;
    bool isAnchorFree(int alignment, const QSize &size, int excludedTarget) const;
    bool fitsGridSize(const QSize &size) const;
    bool isPlacementValid(const QList<CTouchControl *> &controls, const QList<CTouchControl::params> &records,
                          bool asNew) const;

protected:
    void setIdentity(const QString &identity) { m_identity = identity; }
    // Takes over what the source kept from its file unread.
    void copyKeptFrom(const CTouchPage &source);

private:
    QString m_identity;
    params m_params;
    QList<CTouchControl *> m_controls;
    int m_gridWidth = 5;
    int m_gridHeight = 5;
    QXmlStreamAttributes m_attributes;
    QList<CXmlElementRecord> m_children;
};

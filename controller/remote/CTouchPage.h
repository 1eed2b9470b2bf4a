#pragma once

#include "CXmlElementRecord.h"
#include "QKvlUuidManager.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QXmlStreamAttributes>

class CTouchControl;
class QXmlStreamReader;
class QXmlStreamWriter;

// A page of a touch panel: a name, a grid and its controls. Attributes and
// child elements of its "TOUCHPAGE" element that this form does not use are
// kept as read and written back unchanged. Owns its controls.
class CTouchPage : public QKvlUuidManager
{
public:
    // Controls one page may bring from a file.
    static constexpr int MaxControls = 1024;

    explicit CTouchPage(const QString &name);
    // A copy with a fresh UUID; the controls are copied with fresh UUIDs.
    CTouchPage(const CTouchPage &other);
    ~CTouchPage() override;
    CTouchPage &operator=(const CTouchPage &) = delete;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QSize gridSize() const { return m_gridSize; }
    void setGridSize(int width, int height);

    const QList<CTouchControl *> &controls() const { return m_controls; }
    // The page owns the control.
    void appendControl(CTouchControl *control);

    // "TOUCHPAGE".
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;

protected:
    virtual CTouchControl *createControl(int type);

private:
    QString m_name;
    QSize m_gridSize{5, 5};
    QList<CTouchControl *> m_controls;
    QXmlStreamAttributes m_attributes;
    QList<CXmlElementRecord> m_children;
};

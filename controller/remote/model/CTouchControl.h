#pragma once

#include "CXmlElementRecord.h"
#include "QKvlUuidManager.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QXmlStreamAttributes>

class CTouchPage;
class QXmlStreamReader;
class QXmlStreamWriter;

// One control of a touch page: a label, image, button, fader, dial,
// incremental wheel, XY grid, colour wheel, navigation button or colour
// button. It covers whole cells of its page's grid, performs one function
// (its target) and carries a live state that the remote app and the
// designer's preview share. Every setting and the live state live in one
// record that editors and undo commands copy and hand back whole.
//
// Attributes and child elements of its "TOUCHCONTROL" element that this
// class does not know are kept as read and written back unchanged, so a
// file reloads and saves to the same bytes. Owned by its page.
class CTouchControl : public QObject, public QKvlUuidManager
{
    Q_OBJECT

public:
    enum Kind {
        Label = 0,
        Image = 1,
        Button = 2,
        Fader = 3,
        Dial = 4,
        IncrementalWheel = 5,
        XYGrid = 6,
        ColorWheel = 7,
        NavigationButton = 8,
        ColorButton = 9
    };

    struct params
    {
        QString name;
        QString defaultName;
        QSize gridSize{1, 1};
        QPoint gridPos;
        int gridAlign = 0;
        int type = 0;
        QColor color;
        int buttonMode = 3;
        QString iconPath;
        QString imageUid;
        bool presetIcon = false;
        QColor imageColor;
        float value = 0.0f;
        QPointF xyValue;
        QColor stateColor{Qt::white};
        int target = -1;
        QString pageId;
        int zoneIndex = -1;
        int sceneIndex = -1;
        int textAlign = 129;
        QColor labelColor;
        QColor labelHighlightColor;
        QColor backgroundColor;
        int extraColorId = 0;
        int autoNav = -1;
    };

    CTouchControl(int type, CTouchPage *page);
    // A copy of the source's record; with newIdentity false it also takes
    // over the source's UUID and selected flag. The page is left unset.
    CTouchControl(const CTouchControl &source, bool newIdentity);
    ~CTouchControl() override;
    CTouchControl &operator=(const CTouchControl &) = delete;

    // "TOUCHCONTROL"; both return true.
    virtual bool save(QXmlStreamWriter &writer) const;
    virtual bool load(QXmlStreamReader &reader);
    // A new path gives the control a new image UID; the same path changes
    // nothing.
    virtual void setIcon(const QString &path, bool preset);
    virtual QString iconPath() const { return m_params.iconPath; }
    virtual void setTarget(int target);
    // Called after the user or the app changed the live state; a hook.
    virtual void stateEdited(float delta);
    virtual const params &getParams() const { return m_params; }
    virtual void setParams(const params &record);

    // The base size of a kind in grid cells.
    static QSize defaultGridSize(int type);
    // The first 26 characters of a new UUID text without braces.
    static QString newImageUid();
    // Whether the text has the form newImageUid() gives.
    static bool isImageUid(const QString &text);

    // The object whose slot onUpdateRemoteControls() every new control's
    // updateRemote() is connected to; the remote manager sets itself here.
    static void setRemoteReceiver(QObject *receiver);
    static QObject *remoteReceiver();
    // Connects a signal of the sender to a slot of the remote receiver;
    // false (with a warning, once a process) while there is none.
    static bool connectToRemote(QObject *sender, const char *signal, const char *slot);

    // Live state; each emits updateRemote() only on a real change.
    void setStateBoolean(bool on);
    void setStateFraction(float value);
    void setStateColor(const QColor &color);
    void setStateXY(const QPointF &point);

    CTouchPage *page() const { return m_page; }
    void setPage(CTouchPage *page) { m_page = page; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    // The effective position: anchored to the page edges when gridAlign is
    // set and the control has a page, else the stored one.
    QPoint gridPos() const;
    void setGridPos(const QPoint &pos) { m_params.gridPos = pos; }
    void setGridSize(const QSize &size) { m_params.gridSize = size; }
    QString label() const { return m_params.name; }
    QColor color() const { return m_params.color; }

    QString name() const { return m_params.name; }
    QString defaultName() const { return m_params.defaultName; }
    QSize gridSize() const { return m_params.gridSize; }
    QPoint storedGridPos() const { return m_params.gridPos; }
    int gridAlign() const { return m_params.gridAlign; }
    int type() const { return m_params.type; }
    int buttonMode() const { return m_params.buttonMode; }
    QString imageUid() const { return m_params.imageUid; }
    bool presetIcon() const { return m_params.presetIcon; }
    QColor imageColor() const { return m_params.imageColor; }
    float value() const { return m_params.value; }
    QPointF xyValue() const { return m_params.xyValue; }
    QColor stateColor() const { return m_params.stateColor; }
    int target() const { return m_params.target; }
    QString pageId() const { return m_params.pageId; }
    int zoneIndex() const { return m_params.zoneIndex; }
    int sceneIndex() const { return m_params.sceneIndex; }
    int textAlign() const { return m_params.textAlign; }
    QColor labelColor() const { return m_params.labelColor; }
    QColor labelHighlightColor() const { return m_params.labelHighlightColor; }
    QColor backgroundColor() const { return m_params.backgroundColor; }
    int extraColorId() const { return m_params.extraColorId; }
    int autoNav() const { return m_params.autoNav; }

signals:
    void updateRemote();
    void updateApp();

protected:
    params m_params;

private:
    void connectRemote();

    CTouchPage *m_page;
    bool m_selected = false;
    // As read from a file: the element's attributes (known ones are
    // replaced by the current values on writing), its child elements, and
    // the values of the attributes written only for some controls that the
    // element lacked, so that they stay absent while unchanged.
    QXmlStreamAttributes m_attributes;
    QList<CXmlElementRecord> m_children;
    bool m_loaded = false;
    bool m_hadButtonMode = true;
    bool m_hadAutoNav = true;
    int m_loadedButtonMode = 0;
    int m_loadedAutoNav = 0;
};

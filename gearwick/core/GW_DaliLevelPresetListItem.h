/*
 * Declares the list entry behind both the preset list and its editing page, reachable as QML
 * properties and as model roles. Writable properties lead to the name and the pending side; the
 * stored level and colour are read-only for QML and change through updateBackendFromUi.
 * refreshUiFromBackend goes the other way and throws edits away. Between those calls uiModified
 * tells whether the two sides differ.
 */
#pragma once

#include "AbstractListItem.h"
#include "DaliColor.h"
#include "Frlk_DaliTypeAndConstant.h"

#include <QSharedPointer>

// Declared only, because the list model's header includes this one.
class GW_DaliLevelPresetsListModel;

// A named scene content: a level (255: none) and an optional colour, kept
// as stored values (what scenes are written from) and pending values (what
// the page edits).
class GW_DaliLevelPresetListItem : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int dapcValue READ getDapcValue NOTIFY presetChange)
    Q_PROPERTY(int dapcValueUi READ getDapcValueUi WRITE setDapcValueUi NOTIFY dapcValueUiChange)
    Q_PROPERTY(bool dapcIgnoredUi READ isDapcIgnoredUi WRITE setDapcIgnoredUi NOTIFY dapcIgnoredUiChange)
    Q_PROPERTY(const DaliColor *color READ getColorRaw NOTIFY presetChange)
    Q_PROPERTY(const DaliColor *colorUi READ getColorUiRaw WRITE setColorUi NOTIFY colorUiChanged)
    Q_PROPERTY(bool uiModified READ isUiModified NOTIFY uiModifiedChange)

public:
    // Starts at Qt::UserRole + 1, clear of Qt's own roles. A new role also needs its entry in
    // roleNames and data, and in setData if it can be written.
    enum Roles {
        DataObjectRole = 257,
        NameRole,
        DapcValueRole,
        DapcValueUiRole,
        DapcIgnoredUiRole,
        ColorRole,
        ColorUiRole,
        UiModifiedRole
    };

    // Without a model the item takes names as given and reports nothing to the application
    // manager. The list model creates one like this for its base class.
    explicit GW_DaliLevelPresetListItem(GW_DaliLevelPresetsListModel *model = nullptr);
    GW_DaliLevelPresetListItem(const QString &name, const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset,
                               GW_DaliLevelPresetsListModel *model);
    // A copy of another preset, stored and pending values.
    GW_DaliLevelPresetListItem(const QString &name, const GW_DaliLevelPresetListItem &other,
                               GW_DaliLevelPresetsListModel *model);

    QString getName() const { return m_name; }
    // May end up with a numbered name when another preset holds the wanted one, so read getName
    // afterwards.
    void setName(const QString &name);
    int getDapcValue() const { return m_dapcValue; }
    void setDapcValue(int level);
    int getDapcValueUi() const { return m_dapcValueUi; }
    void setDapcValueUi(int level);
    bool isDapcIgnoredUi() const { return m_dapcIgnoredUi; }
    void setDapcIgnoredUi(bool ignored);
    QSharedPointer<DaliColor> getColor() const { return m_color; }
    QSharedPointer<DaliColor> getColorUi() const { return m_colorUi; }
    // The raw pointers stay owned by the item and are good only until that colour is replaced;
    // keep the shared pointer to hold on to one.
    const DaliColor *getColorRaw() const { return m_color.data(); }
    const DaliColor *getColorUiRaw() const { return m_colorUi.data(); }
    // Keeps the given object instead of cloning it and may move it to the application's thread, so
    // the caller should not go on changing it.
    void setColor(const QSharedPointer<DaliColor> &color);
    // Stores a clone of the colour (null empties it).
    void setColorUi(const DaliColor *color);
    bool isUiModified() const;

    Q_INVOKABLE void refreshUiFromBackend();
    Q_INVOKABLE void updateBackendFromUi();

    Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset toLibraryPreset() const;
    // Whether the gear's record (read from gear of that many RGBWAF
    // channels and primaries) holds this preset.
    bool matchesLibraryPreset(const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset, bool compareLevel,
                              bool compareColour, int rgbwafChannels = 6, int primaries = 6) const;

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void nameChanged();
    // Notifies for both the stored level and the stored colour.
    void presetChange();
    void dapcValueUiChange();
    void dapcIgnoredUiChange();
    void colorUiChanged();
    void uiModifiedChange();

private:
    void connectRoles();
    void build(const QString &name, const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset);
    void shareColorUi(const QSharedPointer<DaliColor> &color);

    // Null for an item outside a list, so it is tested before use.
    GW_DaliLevelPresetsListModel *m_model;
    QString m_name;
    // Outside the range of levels, so the first level set, even 0, counts as a change.
    int m_dapcValue = -1;
    int m_dapcValueUi = -1;
    bool m_dapcIgnoredUi = false;
    QSharedPointer<DaliColor> m_color;
    // Often the same object as m_color, until an edit puts a clone here.
    QSharedPointer<DaliColor> m_colorUi;
};

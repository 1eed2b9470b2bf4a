#pragma once

#include <QList>
#include <QWidget>

class CFXLChannel;
class CFXLFixture;
class CFXLMode;
class QImageButton;
class QKvlComboBox;
class QScrollArea;
class QtKvlProfileBuilderTable;

// The quick profile builder's editor: a kind list with an add button over
// the channel rows of the profile under construction, a colour-mixing
// profile of one mode started from the generic red-green-blue profile.
// The view owns the profile until buildProfile() hands it over.
class QtKvlProfileBuilderView : public QWidget
{
    Q_OBJECT
public:
    // A DMX universe: a profile of more channels could not be patched.
    static constexpr int MaxChannels = 512;
    // Longest profile name: the name becomes a file name.
    static constexpr int MaxNameLength = 120;

    explicit QtKvlProfileBuilderView(QWidget *parent = nullptr);
    ~QtKvlProfileBuilderView() override;

    CFXLFixture *profile() const { return m_profile; }
    // Gives up the profile (the caller owns it then).
    CFXLFixture *takeProfile();
    void setProfile(CFXLFixture *profile);
    void clearProfile();
    void createDefaultProfile();
    void refreshTable();

    // Gives every channel its colour preset and the profile its name (the
    // short names of its kinds), selects mode 0 and returns the profile.
    CFXLFixture *buildProfile();

    const QList<CFXLChannel *> &selectedChannels() const { return m_selected; }
    void setSelectedChannel(CFXLChannel *channel);

    QKvlComboBox *kindCombo() const { return m_kinds; }
    QImageButton *addButton() const { return m_add; }
    QtKvlProfileBuilderTable *table() const { return m_table; }

signals:
    void selectionChanged();
    void sceneEdited();

public slots:
    void onAddChannel();
    void onDeleteChannel(CFXLChannel *channel);
    void onChannelMoved(CFXLChannel *channel, int index);
    void onSelectionChanged();

private:
    CFXLMode *currentMode() const;
    void renumber();
    void buildColorPresets();
    void applySelectionToTable();
    void updateAddButton();

    CFXLFixture *m_profile = nullptr;
    QList<CFXLChannel *> m_selected;
    QKvlComboBox *m_kinds = nullptr;
    QImageButton *m_add = nullptr;
    QScrollArea *m_scroll = nullptr;
    QtKvlProfileBuilderTable *m_table = nullptr;
};
